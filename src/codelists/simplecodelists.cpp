/*
 * Describes the six simple code lists: zones, system types, technicians, object types, inspection
 * types and monitoring firms. Each entry holds its grid and button names, its page and dialog
 * fields, its messages, its usage query and its protected or detach rules. makeLists builds them
 * once into a function-local static, and simpleCodeLists returns it by reference. That is why
 * SimpleCodeListPage and SimpleCodeListDialog can keep a reference to an entry for the program's
 * lifetime. simpleCodeList finds an entry by its CodeList with a linear search.
 */
#include "codelists/simplecodelists.h"

namespace ursa {

namespace {

using S = QString;

// Column and object names are Latin-1, while the label is read as UTF-8 because labels carry
// accented letters. A field is optional unless required says otherwise.
ListField field(const char *column, const char *name, const char *label, int maxLength, bool required = false)
{
    return {S::fromLatin1(column), S::fromLatin1(name), S::fromUtf8(label), maxLength, required};
}

// An unlabelled field is never required and is named for assistive tools through accessibleName.
ListField unlabelled(const char *column, const char *name, int maxLength, const char *accessibleName)
{
    return {S::fromLatin1(column), S::fromLatin1(name), QString(), maxLength, false, S::fromUtf8(accessibleName)};
}

ListField required(const char *column, const char *name, const char *label, int maxLength)
{
    // A labelled field that the page and the dialog refuse to leave empty.
    return field(column, name, label, maxLength, true);
}

EditableCodeListPage::ButtonNames buttons(const char *suffix)
{
    // For example, the suffix "Pasmo" gives ButtonOdstranitPasmo, ButtonNovyPasmo,
    // ButtonZapsatPasmo and ButtonStornoPasmo, in the order ButtonNames expects.
    const S s = S::fromLatin1(suffix);
    return {QStringLiteral("ButtonOdstranit") + s, QStringLiteral("ButtonNovy") + s, QStringLiteral("ButtonZapsat") + s,
            QStringLiteral("ButtonStorno") + s};
}

QList<SimpleCodeList> makeLists()
{
    QList<SimpleCodeList> lists;

    // Zones set no refusalTitle and no active box, so their refusal has an empty title and their
    // rows have no ENABLED column here.
    SimpleCodeList zones;
    zones.list = CodeList::Zones;
    zones.gridName = QStringLiteral("GridPasma");
    zones.buttons = buttons("Pasmo");
    zones.pageFields = {required("ZKRATKA", "ednPasmaZkratka", "Zkratka:", 8),
                        required("NAZEV", "ednPasmaNazev", "Název:", 64)};
    zones.requiredMessage = QStringLiteral("Musíte zadat název a zkratku pásma");
    zones.dialogClass = QStringLiteral("TFormNovePasmo");
    zones.dialogCaption = QStringLiteral("Nové pásmo");
    // The dialog uses its own object names, Edit1 and Edit2, for the same columns as the page.
    zones.dialogFields = {required("ZKRATKA", "Edit1", "Zkratka:", 8), required("NAZEV", "Edit2", "Název:", 64)};
    zones.dialogRequiredMessage = zones.requiredMessage;
    zones.deleteQuestion = QStringLiteral("Skutečně odstranit toto pásmo?");
    zones.deleteQuestionTitle = QStringLiteral("Ursa");
    zones.usageSql = QStringLiteral("select count(MAININDEX) as cnt from OBJEKTY where PASMO = ?");
    zones.refusal = QStringLiteral("V tomto pásmu se nachází celkem %1 objekt(ů). Nejprve odstraňte tyto objekty.");
    zones.registerPickers = {RegisterPicker::Zones};
    lists.append(zones);

    SimpleCodeList systemTypes;
    systemTypes.list = CodeList::SystemTypes;
    systemTypes.gridName = QStringLiteral("GridTypySys");
    systemTypes.buttons = buttons("TypSys");
    systemTypes.pageFields = {required("ZKRATKA", "ednTypsysZkr", "Zkratka:", 8),
                              required("NAZEV", "ednTypsysPopis", "Popis:", 64)};
    systemTypes.requiredMessage = QStringLiteral("Musíte zadat název a zkratku typu systému");
    systemTypes.dialogClass = QStringLiteral("TFormNovyTypSystemu");
    systemTypes.dialogCaption = QStringLiteral("Nový typ systému");
    // Here the dialog puts NAZEV first while the page puts ZKRATKA first; columnsOf follows each
    // list's own order, so both write correctly.
    systemTypes.dialogFields = {required("NAZEV", "Edit1", "Název:", 64), required("ZKRATKA", "Edit2", "Zkratka:", 8)};
    systemTypes.dialogRequiredMessage = systemTypes.requiredMessage;
    systemTypes.deleteQuestion = QStringLiteral("Skutečně odstranit tento typ systému?");
    systemTypes.deleteQuestionTitle = QStringLiteral("Ursa");
    systemTypes.usageSql = QStringLiteral("select count(MAININDEX) as cnt from SYSTEMY where TYP = ?");
    systemTypes.refusal =
        QStringLiteral("Databáze obsahuje %1 systém(y) tohoto typu. Nejprve musíte zrušit tyto systémy.");
    systemTypes.refusalTitle = QStringLiteral("Ursa");
    // No register picker: the systems page refills its type picker each time it is shown.
    lists.append(systemTypes);

    SimpleCodeList technicians;
    technicians.list = CodeList::Technicians;
    technicians.gridName = QStringLiteral("GridPrac");
    technicians.buttons = buttons("Pracovnik");
    technicians.pageFields = {required("PRACOVNIK", "Edit12", "Jméno:", 64)};
    // With an active box, the page edits ENABLED and the dialog writes 1 into it for each new
    // technician.
    technicians.activeBoxName = QStringLiteral("cbxPracAktivni");
    technicians.requiredMessage = QStringLiteral("Musíte zadat jméno pracovníka.");
    technicians.dialogClass = QStringLiteral("TFormNovyPracovnik");
    technicians.dialogCaption = QStringLiteral("Nový pracovník");
    technicians.dialogFields = {required("PRACOVNIK", "Edit1", "Jméno:", 64)};
    technicians.dialogRequiredMessage = technicians.requiredMessage;
    technicians.deleteQuestion = QStringLiteral("Skutečně odstranit tohoto pracovníka?");
    technicians.usageSql = QStringLiteral("select count(MAININDEX) as cnt from OPRAVY where PRACOVNIK = ?");
    // This refusal has no %1, so the count of uses is not shown, and with no refusalTitle set the
    // refusal has an empty title.
    technicians.refusal = QStringLiteral("Tento pracovník nemůže být odstraněn, neboť je přiřazen k některým "
                                         "naplánovaným či provedeným kontrolám.");
    lists.append(technicians);

    SimpleCodeList objectTypes;
    objectTypes.list = CodeList::ObjectTypes;
    objectTypes.gridName = QStringLiteral("GridTypyObj");
    objectTypes.buttons = buttons("TypObj");
    // Only the abbreviation is required; POPIS may stay empty, which the required message states.
    objectTypes.pageFields = {required("ZKRATKA", "Edit21", "Zkratka:", 8), field("POPIS", "Edit22", "Popis:", 64)};
    objectTypes.requiredMessage = QStringLiteral("Musíte zadat alespoň zkratku typu objektu");
    objectTypes.dialogClass = QStringLiteral("TFormNovyTypObj");
    objectTypes.dialogCaption = QStringLiteral("Nový typ objektu");
    objectTypes.dialogFields = {required("ZKRATKA", "Edit1", "Zkratka:", 8), field("POPIS", "Edit2", "Popis:", 64)};
    objectTypes.dialogRequiredMessage = objectTypes.requiredMessage;
    objectTypes.deleteQuestion = QStringLiteral("Skutečně odstranit tento typ objektu?");
    objectTypes.deleteQuestionTitle = QStringLiteral("Ursa");
    objectTypes.usageSql = QStringLiteral("select count(MAININDEX) as cnt from OBJEKTY where TYP = ?");
    objectTypes.refusal = QStringLiteral("Databáze obsahuje %1 objektů tohoto typu. Nejprve odstraňte tyto objekty.");
    objectTypes.refusalTitle = QStringLiteral("Ursa");
    objectTypes.registerPickers = {RegisterPicker::ObjectTypes};
    // Key 0 is protected with an empty administrator question, so nobody may change or delete that
    // row.
    objectTypes.protection = {{0},
                              QStringLiteral("Tento typ objektu nelze editovat."),
                              QString(),
                              QStringLiteral("Tento typ objektu nelze odstranit."),
                              QStringLiteral("Ursa")};
    lists.append(objectTypes);

    SimpleCodeList inspectionTypes;
    inspectionTypes.list = CodeList::InspectionTypes;
    inspectionTypes.gridName = QStringLiteral("RxDBGrid8");
    inspectionTypes.buttons = buttons("TypKontroly");
    inspectionTypes.pageFields = {required("ZKRATKA", "Edit10", "Zkratka:", 8),
                                  required("NAZEV", "Edit11", "Název:", 64), field("DPH", "Edit20", "DPH:", 4)};
    inspectionTypes.requiredMessage = QStringLiteral("Musíte zadat název a zkratku typu kontroly.");
    inspectionTypes.dialogClass = QStringLiteral("TFormNovyTypKontroly");
    inspectionTypes.dialogCaption = QStringLiteral("Nový typ kontroly");
    inspectionTypes.dialogFields = {required("NAZEV", "Edit1", "Název:", 64),
                                    required("ZKRATKA", "Edit2", "Zkratka:", 8), field("DPH", "Edit3", "DPH:", 4)};
    inspectionTypes.dialogRequiredMessage = QStringLiteral("Musíte zadat název a zkratku typu kontroly");
    inspectionTypes.deleteQuestion = QStringLiteral("Skutečně odstranit tento typ kontroly?");
    inspectionTypes.usageSql = QStringLiteral("select count(MAININDEX) as cnt from OPRAVY where TYP = ?");
    inspectionTypes.refusal = QStringLiteral("Seznamy kontrol obsahují kontroly tohoto typu. Tyto kontroly musíte "
                                             "nejprve odstranit.");
    // The automatic inspection (3) and revision (5) that planning writes.
    inspectionTypes.protection = {
        {3, 5},
        QStringLiteral("Automaticky generované typy kontrol nelze editovat."),
        QStringLiteral("Pokoušíte se editovat popis automaticky generované kontroly/revize. Pokračovat?."),
        QStringLiteral("Typ opravy Plánovaná oprava a Plánovaná revize nelze odstranit"),
        QString()};
    lists.append(inspectionTypes);

    SimpleCodeList firms;
    firms.list = CodeList::MonitoringFirms;
    firms.gridName = QStringLiteral("RxDBGrid9");
    // Firms name their buttons one by one, with a fifth entry beyond the four that buttons()
    // gives.
    firms.buttons = {QStringLiteral("Button40"), QStringLiteral("Button41"), QStringLiteral("Button42"),
                     QStringLiteral("Button43"), QStringLiteral("Nová")};
    // Two address lines carry no label of their own and are named by accessibleName.
    firms.pageFields = {required("NAZEV", "pcoNazev", "Název:", 64),
                        field("ADRESA1", "pcoAdresa1", "Adresa:", 64),
                        unlabelled("ADRESA2", "pcoAdresa2", 64, "Adresa, druhý řádek"),
                        unlabelled("ADRESA3", "pcoAdresa3", 64, "Adresa, třetí řádek"),
                        field("PSC", "pcoPsc", "PSČ:", 5),
                        field("KONTAKT", "pcoKontakt", "Kontakt:", 64),
                        field("TEL", "pcoTel", "Telefon:", 64),
                        field("FAX", "pcoFax", "Fax:", 64),
                        field("EMAIL", "pcoEmail", "Email:", 64),
                        field("WEB", "pcoWeb", "Web:", 64),
                        field("ICO", "pcoIco", "IČO:", 16),
                        field("DIC", "pcoDic", "DIČ:", 20)};
    firms.requiredMessage = QStringLiteral("Musíte zadat název firmy.");
    firms.dialogClass = QStringLiteral("TFormNovaPcoFirma");
    firms.dialogCaption = QStringLiteral("Nová firma provozující PCO");
    firms.dialogFields = {required("NAZEV", "Edit1", "Název:", 32),
                          field("ICO", "Edit11", "IČO:", 16),
                          field("DIC", "Edit12", "DIČ:", 20),
                          field("ADRESA1", "Edit3", "Adresa:", 64),
                          unlabelled("ADRESA2", "Edit4", 64, "Adresa, druhý řádek"),
                          unlabelled("ADRESA3", "Edit5", 64, "Adresa, třetí řádek"),
                          field("PSC", "Edit6", "PSČ:", 5),
                          field("KONTAKT", "Edit7", "Kont. osoba:", 64),
                          field("TEL", "Edit2", "Tel.:", 64),
                          field("FAX", "Edit8", "Fax:", 64),
                          field("EMAIL", "Edit9", "Email:", 64),
                          field("WEB", "Edit10", "Web:", 64)};
    firms.dialogRequiredMessage = firms.requiredMessage;
    firms.deleteQuestion = QStringLiteral("Skutečně odstranit tuto firmu?");
    firms.deleteQuestionTitle = QStringLiteral("Ursa");
    firms.usageSql = QStringLiteral("select count(MAININDEX) as cnt from SYSOBJ where PCO_FIRMA = ?");
    // Systems of a deleted firm fall back to the firm row 0 ("no firm").
    firms.detachQuestion = QStringLiteral("Databáze obsahuje %1 systémů připojených na toto PCO. Budete-li "
                                          "pokračovat, bude tato informace u těchto systémů odstraněna. Chcete "
                                          "pokračovat?");
    // The update runs before the delete, so no SYSOBJ row keeps the deleted key.
    firms.detachSql = QStringLiteral("update SYSOBJ set PCO_FIRMA = 0 where PCO_FIRMA = ?");
    firms.refusalTitle = QStringLiteral("Ursa");
    firms.registerPickers = {RegisterPicker::MonitoringFirms};
    lists.append(firms);

    return lists;
}

} // namespace

const QList<SimpleCodeList> &simpleCodeLists()
{
    // Built on the first call and kept until exit; the references held by pages and dialogs depend
    // on that lifetime.
    static const QList<SimpleCodeList> lists = makeLists();
    return lists;
}

// Returns a pointer into the static list, valid for the whole run. It is nullptr for a list not
// described here, such as CodeList::SecurityDegrees.
const SimpleCodeList *simpleCodeList(CodeList list)
{
    for (const SimpleCodeList &simple : simpleCodeLists()) {
        if (simple.list == list)
            return &simple;
    }
    return nullptr;
}

} // namespace ursa
