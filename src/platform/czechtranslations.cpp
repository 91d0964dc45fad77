#include "platform/czechtranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ursa {

namespace {

// A text of Qt's (its context and source text) and how the program says it.
struct Word
{
    const char *context;
    const char *source;
    const char *czech;
};

// The program's own "Storno" for Qt's "Cancel", and the texts of the standard dialogs that
// Qt's Czech translation lacks (contexts as Qt 6 names them: the print dialog's option panes
// are its .ui forms).
constexpr Word programWords[] = {
    {"QPlatformTheme", "Cancel", "Storno"},
    {"QPlatformTheme", "&Cancel", "&Storno"},
    {"QDialogButtonBox", "Cancel", "Storno"},
    {"QPrintDialog", "Cancel", "Storno"},
    {"QFileDialog", "Cancel", "Storno"},
    {"QAbstractFileIconProvider", "Folder", "Složka"},
    {"QAbstractFileIconProvider", "Drive", "Jednotka"},
    {"QPrintSettingsOutput", "Pages", "Strany"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. E.g: "
     "3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Zadejte strany nebo rozsahy oddělené čárkami. Rozsah jsou dvě čísla spojená pomlčkou. Např. 3,5-7,9 vytiskne "
     "strany 3, 5, 6, 7 a 9."},
    {"QPrintSettingsOutput", "Double Sided Printing", "Oboustranný tisk"},
    {"QPrintSettingsOutput", "Off", "Vypnuto"},
    {"QPrintSettingsOutput", "Long side binding", "Vazba na delší straně"},
    {"QPrintSettingsOutput", "Short side binding", "Vazba na kratší straně"},
    {"QPrintPropertiesWidget", "Advanced", "Pokročilé"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     "Některé volby jsou v rozporu. Opravte je, prosím."},
};

// Installed after Qt's translation, so it is asked first.
class ProgramWords : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *disambiguation, int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        for (const Word &word : programWords) {
            if (qstrcmp(sourceText, word.source) == 0 && qstrcmp(context, word.context) == 0)
                return QString::fromUtf8(word.czech);
        }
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
