#include "platform/czechtranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ursa {

namespace {

// The few of Qt's texts the program words its own way. Installed after Qt's translation,
// so it is asked first.
class ProgramWords : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *disambiguation, int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(sourceText, "Cancel") == 0
            && (qstrcmp(context, "QPlatformTheme") == 0 || qstrcmp(context, "QDialogButtonBox") == 0
                || qstrcmp(context, "QPrintDialog") == 0 || qstrcmp(context, "QFileDialog") == 0))
            return QStringLiteral("Storno");
        if (qstrcmp(sourceText, "&Cancel") == 0 && qstrcmp(context, "QPlatformTheme") == 0)
            return QStringLiteral("&Storno");
        return {};
    }
};

} // namespace

bool installCzechTranslations(QCoreApplication &application)
{
    auto *qt = new QTranslator(&application);
    const bool found = qt->load(QLocale(QLocale::Czech, QLocale::CzechRepublic), QStringLiteral("qtbase"),
                                QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (found)
        QCoreApplication::installTranslator(qt);
    QCoreApplication::installTranslator(new ProgramWords(&application));
    return found;
}

} // namespace ursa
