#pragma once

#include "app/settingspage.h"

class QPushButton;

namespace ursa {

// The settings page " Typy zón EZS ": the zone type names in the grid RxDBGrid11 with
// "Nový", "Upravit" and "Odstranit". A type that any catalogue system offers stays.
// Read-only levels only look.
class ZoneTypePage : public CodeListPage
{
    Q_OBJECT

public:
    explicit ZoneTypePage(Session &session, QWidget *parent = nullptr);
    void load() override;

    // The buttons' commands, on the current row.
    void newType();
    void editType();
    void removeType();

private:
    bool writable() const;
    void reloadAt(int key);

    QList<QPushButton *> m_editing;
};

} // namespace ursa
