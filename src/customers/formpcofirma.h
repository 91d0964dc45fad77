#pragma once

#include <QDialog>

namespace ursa {

class Session;

// "O firmě": the details of a monitoring firm, read-only.
class TFormPCOFirma : public QDialog
{
    Q_OBJECT

public:
    // firmKey -1 (an empty firm picker) or a key no firm has shows empty fields.
    TFormPCOFirma(Session &session, int firmKey, QWidget *parent = nullptr);
};

} // namespace ursa
