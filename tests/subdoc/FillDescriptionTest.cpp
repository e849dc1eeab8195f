/*
 * Checks how a sub-document description is assembled from a kind name, an owner, an XML version
 * and the element it is opened from. Tests go through fill() or set the parameters themselves,
 * then read records and columns by index. With an owner, some kinds get records for the printed
 * document in front of their own, so the same field can have different indexes in different tests.
 * The result owns the description and must stay alive while the reference `d` is in use. The last
 * tests cover the file that overrides field heights.
 */
#include <QDir>

#include <gtest/gtest.h>

#include "subdoc/FillDescription.h"

#include "FakeSubdocOwner.h"
#include "platform/TextFile.h"
#include "subdoc/SubdocTexts.h"
#include "platform/Paths.h"

namespace {

using О = ОписаниеПоддокумента;

// Gathers the parameters shared by many tests. The sizes path names a file that is not expected to
// exist and the width loader does nothing, so sizes come from the description alone. The default
// rowMain of -1 means opening from a whole field; a row number together with qMain and kMain means
// opening from a grid row.
РезультатОписания fill(const QString& kind, SubdocOwner* owner = nullptr, int version = 8, int rowMain = -1,
                       int qMain = 0, int kMain = 0, int choice = 0) {
    ПараметрыОписания p;
    p.sRVers = kind;
    p.владелец = owner;
    p.версияXML = version;
    p.rowMain = rowMain;
    p.qMain = qMain;
    p.kMain = kMain;
    p.выборДиалога = choice;
    p.файлРазмеров = QDir::tempPath() + "/tessera-no-such-sizes-file.txt";
    p.загрузитьШириныГраф = [](О&, const QString&) {};
    return ЗаполнитьОписание(p);
}

int countKind(const О& d, const QString& editor) {
    int n = 0;
    for (int i = 0; i < d.fieldCount(); ++i)
        n += d.ЗаклВид(i) == editor;
    return n;
}

// A main window whose description holds one whole field and one table with two
// nested-document columns among others.
struct MainOwner : FakeSubdocOwner {
    MainOwner() : FakeSubdocOwner(true) {
        // The order of the calls sets the element numbers used as qMain and kMain below: this
        // field is 0 and the table is 1.
        records.addField(0, "КРЗаказчик", "Текст", "Заказчик работ");
        records.addField(0, "ИДДокументы", "Таблица", "Документы");
        // Editor "20" is what makes a column a nested document here, so the second and fourth
        // columns count, while the zero-width XML column does not.
        records.addColumns("ИДДокументы", {{.key = "ИДНаименование", .caption = "Наименование"},
                                           {.key = "ИДРеквизиты", .caption = "Реквизиты", .editor = "20"},
                                           {.key = "ИДXML", .caption = "", .width = "0"},
                                           {.key = "ИДПриложение", .caption = "Приложение", .editor = "20"}});
        // A nested column of another table. If it were picked up, the grid row test would find a
        // third print-value record at index 3, where it expects the separator.
        records.addColumns("Другая", {{.key = "Чужая", .caption = "Чужая", .editor = "20"}});
    }
};

TEST(FillDescription, KindFoundInAnyLetterCaseTakesItsRoot) {
    const РезультатОписания r = fill("dencumbrance");
    ASSERT_TRUE(r.найден());
    const О& d = *r.описание;
    EXPECT_EQ(d.КодВида, QStringList{"Encumbrance"});
    EXPECT_EQ(d.ЯрлыкВида, QStringList{"Обременение"});
    // The catalogue's spelling, not the caller's "dencumbrance", goes into the records and
    // columns.
    for (const QString& code : d.массивЭлементов(О::sRM))
        EXPECT_EQ(code, "Encumbrance");
    ASSERT_EQ(d.columnCount(), 2);
    for (const QString& code : d.массивГраф(О::sZtM))
        EXPECT_EQ(code, "Encumbrance");
    // Two separators and the seven records of the kind; no owner, so no print-value record.
    EXPECT_EQ(d.fieldCount(), 9);
    // Holds the first record of each kind plus a closing entry equal to the record count, so kind
    // i covers the records from entry i up to, but not including, entry i + 1.
    EXPECT_EQ(d.НачалоВида, (QVector<int>{0, 9}));
}

TEST(FillDescription, UnknownKindIsNotFound) {
    EXPECT_FALSE(fill("NoSuchKind").найден());
    // An empty name counts as unknown and does not fall back to some first kind.
    EXPECT_FALSE(fill("").найден());
}

TEST(FillDescription, SettingsModeHasTwoTabsAndNoFrontRecords) {
    MainOwner owner;
    ПараметрыОписания p;
    // Settings mode takes precedence over the kind and the owner set below: the result describes
    // the settings tabs and keeps no reference to the owner.
    p.rejim = true;
    p.sRVers = "Document";
    p.владелец = &owner;
    p.файлРазмеров = QDir::tempPath() + "/tessera-no-such-sizes-file.txt";
    const РезультатОписания r = ЗаполнитьОписание(p);
    ASSERT_TRUE(r.найден());
    const О& d = *r.описание;
    EXPECT_EQ(d.КодВида, (QStringList{"Настройки", "Отправка"}));
    // Tab 0 covers records 0 to 10 and tab 1 records 11 to 25, so index 25 below is the last
    // record.
    EXPECT_EQ(d.НачалоВида, (QVector<int>{0, 11, 26}));
    EXPECT_EQ(d.ЗаклИмя(0), "МПАрхивЗипВЗип");
    EXPECT_EQ(d.ЗаклИмя(25), "МПОКТМОПакет");
    EXPECT_EQ(d.ЗаклВид(21), "Пароль");
    EXPECT_EQ(d.ЗаклВид(13), "Обзор");
    EXPECT_EQ(d.ЗаклРазмер(4), "3");
    EXPECT_EQ(d.columnCount(), 0);
    EXPECT_EQ(d.владелец, nullptr);
    EXPECT_FALSE(d.естьТаблицаВладельца);
    EXPECT_TRUE(r.замечания.isEmpty());
}

TEST(FillDescription, FrontRecordsByKindAndOwner) {
    struct Case {
        const char* kind;
        bool separators;
        bool printValue;
        bool ownerReference;
    };
    // Keeping the owner and adding front records are separate decisions: "Declarant" keeps its
    // owner but gets no front records, "RequestGRP" gets neither, and "Document" has both.
    const Case cases[] = {
        {"RequestGRP", false, false, false}, {"Declarant", false, false, true},
        {"DeclarantD", false, false, true},  {"Requests_GZK_Realty", false, false, true},
        {"StatementGKN", false, false, true}, {"Document", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        MainOwner owner;
        const РезультатОписания r = fill(c.kind, &owner, 8, -1, 0, 0);
        ASSERT_TRUE(r.найден());
        const О& d = *r.описание;
        // Checked by position: the separator has to be record 0 and the print-value record has to
        // follow it at once.
        EXPECT_EQ(d.ЗаклВид(0) == "Разделитель" && d.ЗаклНадпись(0) == "Поля для печатного документа",
                  c.separators);
        EXPECT_EQ(d.ЗаклИмя(1) == "NotXML_КРЗаказчик", c.printValue);
        EXPECT_EQ(d.владелец == &owner, c.ownerReference);
        EXPECT_EQ(d.главноеОкноВладелец, c.ownerReference);
    }
}

TEST(FillDescription, WholeFieldOfTheMainWindowGivesOnePrintValueRecord) {
    // Of the versions tried, 4 gives the print-value record a height of 1, while 5 and 8 give 3.
    for (const auto& [version, height] : {std::pair{4, "1"}, {5, "3"}, {8, "3"}}) {
        MainOwner owner;
        const РезультатОписания r = fill("Document", &owner, version, -1, 0, 0);
        const О& d = *r.описание;
        SCOPED_TRACE(version);
        EXPECT_EQ(d.ЗаклНадпись(2), "Поля для электронного документа (XML-документа)");
        // Lists the elements of one record in the order of the Элемент enumeration, since the loop
        // below casts j to it. Inserting or moving an element there means changing this list too.
        const QStringList expected{"Document", "NotXML_КРЗаказчик", "Заказчик работ",
                                   "(обязательно заполняется, только для печатного документа)", "Текст", height,
                                   "1", "", "", "1", "", "", "", "", "", "", ""};
        QStringList got;
        for (int j = 0; j < О::ЭлементовЗаписи; ++j)
            got.append(d.элемент(1, О::Элемент(j)));
        EXPECT_EQ(got, expected);
        EXPECT_FALSE(d.естьТаблицаВладельца);
        // Two separators and one print-value record come before the sixteen records of the kind.
        EXPECT_EQ(d.fieldCount(), 3 + 16);
    }
}

TEST(FillDescription, GridRowGivesOneRecordPerNestedColumnInColumnOrder) {
    MainOwner owner;
    // Row 2 of table 1. A row number in place of -1 makes the nested columns of that table, not a
    // whole field, the source of the front records.
    const РезультатОписания r = fill("Document", &owner, 8, 2, 1, 1);
    const О& d = *r.описание;
    EXPECT_EQ(d.ЗаклИмя(1), "NotXML_ИДРеквизиты");
    EXPECT_EQ(d.ЗаклИмя(2), "NotXML_ИДПриложение");
    EXPECT_EQ(d.ЗаклНадпись(2), "Приложение");
    EXPECT_EQ(d.ЗаклПодсказка(2), "(обязательно заполняется, только для печатного документа)");
    // Two print-value records push the second separator to index 3; with a single one it stands at
    // index 2.
    EXPECT_EQ(d.ЗаклВид(3), "Разделитель");
    EXPECT_TRUE(d.естьТаблицаВладельца);
    EXPECT_EQ(d.элементТаблицыВладельца, 1);
}

TEST(FillDescription, NestedEditorOwnerKeepsTheOwnersPrefixedIds) {
    // A "Clients" editor opened from the main window's field is the parent.
    MainOwner main;
    РезультатОписания clients = fill("Clients", &main, 8, -1, 0, 0);
    ASSERT_TRUE(clients.найден());
    FakeSubdocOwner parent(false, "Сведения о заказчиках");
    // The parent now answers with the "Clients" description instead of its own empty fixture, so
    // element numbers have to be looked up there. It holds only a pointer, so `clients` must stay
    // alive until the end of the test.
    parent.parent = clients.описание.get();
    const int table = clients.описание->НомерЗакладки("Clients/Person");
    ASSERT_GE(table, 0);
    const РезультатОписания r = fill("GroupSnils", &parent, 8, 1, table, table);
    const О& d = *r.описание;
    // The prefix is put in front of the id as the owner has it. The owner's column id already
    // starts with "NotXML_", so the prefix appears twice; the whole field further down has a plain
    // id and gets it once.
    EXPECT_EQ(d.ЗаклИмя(1), "NotXML_NotXML_Clients/Person/GroupSnils/XMLText");
    EXPECT_EQ(d.ЗаклНадпись(1), "! Идентифицирующие сведения");
    EXPECT_EQ(d.ЗаклРазмер(1), "1");
    EXPECT_EQ(d.ЗаклВид(2), "Разделитель");
    EXPECT_FALSE(d.главноеОкноВладелец);

    // A whole field of the parent: one record without a hint.
    const int field = clients.описание->НомерЗакладки("Clients/Organization");
    const РезультатОписания whole = fill("Document", &parent, 8, -1, field, field);
    EXPECT_EQ(whole.описание->ЗаклИмя(1), "NotXML_Clients/Organization");
    EXPECT_EQ(whole.описание->ЗаклПодсказка(1), "");
}

TEST(FillDescription, KindAdjustments) {
    const РезультатОписания parcel = fill("Parcel");
    EXPECT_EQ(countKind(*parcel.описание, "ГалочкаДа"), 4);
    // Dialog choice 35 removes one checkbox, "Parcel/chAddressOwner", so four become three and the
    // search for it gives -1.
    const РезультатОписания parcel35 = fill("Parcel", nullptr, 8, -1, 0, 0, 35);
    EXPECT_EQ(countKind(*parcel35.описание, "ГалочкаДа"), 3);
    EXPECT_EQ(parcel35.описание->НомерЗакладки("Parcel/chAddressOwner"), -1);

    const РезультатОписания declarant = fill("Declarant03");
    // "Declarant03" is stored under the code "Declarant", in its records as well. The
    // ЗаявительСхемы03 flag is what still tells it from the plain kind.
    EXPECT_EQ(declarant.описание->КодВида, QStringList{"Declarant"});
    EXPECT_TRUE(declarant.описание->ЗаявительСхемы03);
    EXPECT_EQ(declarant.описание->видимыеКнопки, (QStringList{"keySepDecl", "keyDeclarant"}));
    EXPECT_EQ(declarant.описание->ЗаклРаздел(0), "Declarant");
    EXPECT_FALSE(fill("Declarant").описание->ЗаявительСхемы03);
    EXPECT_EQ(fill("DeclarantD").описание->видимыеКнопки, (QStringList{"keySepDecl", "keyDeclarantReq"}));
    EXPECT_TRUE(fill("Document").описание->видимыеКнопки.isEmpty());

    const РезультатОписания document = fill("DocumentD03");
    EXPECT_EQ(document.описание->КодВида, QStringList{"Document"});
    EXPECT_EQ(document.описание->ЗаклРаздел(5), "Document");
    // The renamed kind takes the columns of "Document".
    EXPECT_EQ(document.описание->columnCount(), 2);

    // The record number found at version 4 is used again for version 5, which works only while
    // both versions place the field at the same index. The mark "1" is set at version 4 and absent
    // at version 5.
    const int computedAt4 = fill("Requests_GZK_Realty", nullptr, 4).описание->НомерЗакладки(
        "Requests_GZK_Realty/ReqКолМеж");
    EXPECT_EQ(fill("Requests_GZK_Realty", nullptr, 4).описание->ЗаклВыделение(computedAt4), "1");
    EXPECT_EQ(fill("Requests_GZK_Realty", nullptr, 5).описание->ЗаклВыделение(computedAt4), "");
}

TEST(FillDescription, ClientsOfGeneration8NeedNoInnOrOgrn) {
    // The required flag and the "! " caption mark have to change together. At version 6 ИНН has
    // both, at version 8 neither; the organization's name stays required at both versions.
    for (int version : {6, 8}) {
        SCOPED_TRACE(version);
        const РезультатОписания r = fill("Clients", nullptr, version);
        const О& d = *r.описание;
        const int inn = d.НомерЗакладкиТаблицы("Clients/Organization/INN");
        const int ogrn = d.НомерЗакладкиТаблицы("Clients/Organization/OGRN");
        ASSERT_GE(inn, 0);
        EXPECT_EQ(d.графа(inn, О::sXMLOTM), version == 8 ? "" : "1");
        EXPECT_EQ(d.ГрафНадпись(inn), version == 8 ? "ИНН (10 цифр)" : "! ИНН (10 цифр)");
        EXPECT_EQ(d.ГрафНадпись(ogrn), version == 8 ? "ОГРН (13 цифр)" : "! ОГРН (13 цифр)");
        EXPECT_EQ(d.графа(d.НомерЗакладкиТаблицы("Clients/Organization/Name"), О::sXMLOTM), "1");
    }
}

TEST(FillDescription, KindWithoutColumnsKeepsOneEmptyCellEditorEntry) {
    const РезультатОписания r = fill("Agent");
    const О& d = *r.описание;
    EXPECT_TRUE(d.массивГраф(О::sItM).isEmpty());
    EXPECT_TRUE(d.массивГраф(О::iWtM).isEmpty());
    // Unlike the other column arrays, this one keeps a single empty entry, so its size must not be
    // taken for the number of columns.
    EXPECT_EQ(d.массивГраф(О::ICmm), QStringList{QString()});
    for (int i = 0; i < d.fieldCount(); ++i)
        EXPECT_EQ(d.iItM(i), -1);
}

TEST(FillDescription, EveryKindStartsAtZeroAndTablesKnowTheirFirstColumn) {
    // Walks the real catalogue, so a kind added there is checked without a change here. Settings
    // entries are skipped because that mode has two tabs and a test of its own.
    for (const ВидПоддокумента& kind : текстыПоддокументов().каталог) {
        if (kind.настройки)
            continue;
        SCOPED_TRACE(kind.КодВида.toStdString());
        const РезультатОписания r = fill(kind.КодВида);
        ASSERT_TRUE(r.найден());
        const О& d = *r.описание;
        EXPECT_EQ(d.НачалоВида, (QVector<int>{0, d.fieldCount()}));
        for (int i = 0; i < d.fieldCount(); ++i) {
            if (d.ЗаклВид(i) != "Таблица")
                continue;
            // iItM is the index of the table's first column among all columns of the kind. The
            // check stops the test here because the next lines use that value as an index.
            ASSERT_GE(d.iItM(i), 0);
            EXPECT_EQ(d.ГрафТаблица(d.iItM(i)), d.ЗаклИмя(i));
            EXPECT_EQ(d.ГрафШиринаИсходная(d.iItM(i)), d.ГрафШирина(d.iItM(i)));
        }
    }
}

TEST(SizesFile, HeightLinesRoundHalvesToEvenAndBadLinesChangeNothing) {
    const QString path = Paths::dataRoot() + "/sizes.txt";
    // A height line has the word "Размер", a field id and a number. The others lack the number,
    // name an unknown field, hold a word instead of a number, begin with another word, or are
    // blank or unreadable; they are skipped without a note in the result.
    ASSERT_TRUE(TextFile::writeLines(path, {R"("Размер","Encumbrance/Name","2.5")",
                                            R"("Размер","Encumbrance/Documents","7")",
                                            R"("Размер","Encumbrance/Type")",
                                            R"("Размер","No/Such/Field","4")",
                                            R"("Размер","Encumbrance/CadastralNumber_Restriction","много")",
                                            R"("Encumbrance","Encumbrance/Documents","x","40")", "", "garbage"}));
    ПараметрыОписания p;
    p.sRVers = "Encumbrance";
    p.файлРазмеров = path;
    QString widthsFile;
    // Records the path handed to the width loader, to show that widths are read from the same file
    // as heights. The lambda captures a local by reference, so it must not be called after this
    // test ends.
    p.загрузитьШириныГраф = [&widthsFile](О&, const QString& file) { widthsFile = file; };
    const РезультатОписания r = ЗаполнитьОписание(p);
    О& d = *r.описание;
    // 2.5 lies halfway between 2 and 3 and goes to the even 2; iHrM still holds 3, so the height
    // from the file does not replace it.
    EXPECT_EQ(d.ЗаклРазмер(d.НомерЗакладки("Encumbrance/Name")), "2");
    EXPECT_EQ(d.iHrM(d.НомерЗакладки("Encumbrance/Name")), "3");
    // Stays at 7, since the later line with "40" begins with the kind's name and is not a height
    // line.
    EXPECT_EQ(d.ЗаклРазмер(d.НомерЗакладки("Encumbrance/Documents")), "7");
    EXPECT_EQ(d.ЗаклРазмер(d.НомерЗакладки("Encumbrance/Type")), "1");
    EXPECT_EQ(d.ЗаклРазмер(d.НомерЗакладки("Encumbrance/CadastralNumber_Restriction")), "1");
    EXPECT_EQ(widthsFile, path);
    EXPECT_TRUE(r.замечания.isEmpty());
}

TEST(SizesFile, DefaultSizesFileIsInTheProgramFolder) {
    ASSERT_TRUE(TextFile::writeLines(Paths::dataRoot() + "/iniM.txt", {R"("Размер","Document/Desc","3")"}));
    // No sizes path is set here, so heights come from iniM.txt under the data root. This is why
    // the other tests name a path of their own.
    ПараметрыОписания p;
    p.sRVers = "Document";
    const РезультатОписания r = ЗаполнитьОписание(p);
    EXPECT_EQ(r.описание->ЗаклРазмер(r.описание->НомерЗакладки("Document/Desc")), "3");
}

}  // namespace
