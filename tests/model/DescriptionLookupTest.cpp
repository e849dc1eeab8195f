/*
 * Checks the lookups over the current tables of field and column descriptions: a key is turned
 * into an index in the current set, and the accessors read the items at that index. The lookups
 * take no table argument, so which set was last made current decides their answer, and an index
 * found in one set must be looked up again after a switch. Later tests change the current tables,
 * by hand or from settings files written to a temporary folder, and check that the stored sets and
 * original values stay as they were. The fixture reloads the descriptions before each test because
 * this state is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/TableSettings.h"
#include "model/XmlVersion.h"
#include "platform/Paths.h"
#include "support/QtPrinters.h"

namespace {

// Writes the lines in Windows-1251 with CRLF endings, the last line included. A failed ASSERT here
// leaves this helper but not the calling test, which then goes on and fails on its own checks.
void writeSettings(const QString& path, const QStringList& lines) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QStringEncoder encoder("windows-1251");
    // The encoder's result is converted lazily, so it has to land in a QByteArray, not in auto:
    // hasError() below means something only after the conversion has run.
    const QByteArray bytes = encoder(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    ASSERT_FALSE(encoder.hasError());
    file.write(bytes);
}

class DescriptionLookup : public ::testing::Test {
protected:
    // The version is set before the load. After it set 1 is the current one, which the tests that
    // read field sizes without choosing a set rely on.
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        УстановитьВерсиюXML(8);
        ЗагрузитьОписанияРазделов(QString());
    }

    QString file(const QString& name) const { return QDir(m_folder.path()).filePath(name); }

    // The record of a key in the current field table, as the nineteen items of the file.
    QStringList fieldRecord(const QString& key) const {
        // An unknown key gives -1 and so an empty list, which fails a comparison with a full
        // record instead of reading items at a negative index. The size is taken from the original
        // sizes, so sizes read from a settings file do not show in the record.
        const int d = НомерЗакладки(key);
        if (d < 0)
            return {};
        return {ЗаклРаздел(d), ЗаклИмя(d), ЗаклНадпись(d), ЗаклПодсказка(d), ЗаклВид(d), ЗаклРазмерИсходный(d),
                ЗаклВыделение(d), ЗаклРежим(d), ЗаклПутьXML(d), ЗаклПризнакXML(d), ЗаклСПодобъектами(d),
                ЗаклМаксДлина(d), ЗаклСправочник(d), ЗаклПутьИмпортаСтарый(d), ЗаклВидНомера(d), ЗаклФормат(d),
                ЗаклПутьИмпортаНовый(d), ЗаклРезерв(d), ЗаклИменаИмпорта(d)};
    }

    // Turns a position within a table into an index over the columns of the whole set. Positions
    // count from 1, hence the - 1: УУЧастиВ at position 7 is the table's first index plus 6. The
    // column must exist in the table, because position 0 would give the index just before the
    // table; an unknown table gives -1.
    int column(const QString& table, const QString& key) const {
        const std::optional<int> first = НомерНачальныйТаблицы(table);
        return first ? *first + НомерГрафы(table, key) - 1 : -1;
    }

    // A new folder for each test, deleted with its files when the fixture object is destroyed, so
    // settings files of one test are not seen by another.
    QTemporaryDir m_folder;
};

// The long records are compared item by item, so a value that slips into a neighbouring item fails
// even when the values themselves are right.
TEST_F(DescriptionLookup, RecordsOfSetFiveGivenInFull) {
    СделатьТекущимНаборОписаний(5);
    EXPECT_EQ(fieldRecord("МПВерсияXML"),
              (QStringList{"ТитульныйЛист", "МПВерсияXML", "Формировать электронный документ версии",
                           "(чтобы изменить значение, нажмите на панели инструментов кнопку \"Изменить версию "
                           "XML-схемы\")",
                           "Текст", "1", "", "1", "", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(fieldRecord("КРЗаказчик"),
              (QStringList{"ТитульныйЛист", "КРЗаказчик", "! 3. Сведения о заказчике кадастровых работ",
                           "(обязательно заполняется)", "Текст", "3", "", "1", "", "", "", "", "КРЗаказчикXML", "",
                           "", "", "", "", ""}));
    EXPECT_EQ(fieldRecord("ОУПлощадьМин"),
              (QStringList{"ОбразуемыеУчастки", "ОУПлощадьМин",
                           "Предельный минимальный размер земельного участка (Pмин), м2", "", "Текст", "1", "", "",
                           "/Package/FormParcels/NewParcel/MinArea/Area", "", "", "20", "", "", "", "-2", "", "",
                           ""}));
    EXPECT_EQ(fieldRecord("ЗИПолный"),
              (QStringList{"ЗаключениеИнженера", "ЗИПолный", "Заключение кадастрового инженера", "", "Расчет", "0",
                           "", "", "/Conclusion", "", "", "", "", "", "", "", "", "", ""}));
    const QStringList category = fieldRecord("ОУКатегорияЗемель");
    // Stops the test before at() is called on the empty list that a missing key would give. Below,
    // item 4 is the kind, 12 the classifier and 18 the import names.
    ASSERT_EQ(category.size(), 19);
    EXPECT_EQ(category.at(4), "Комбо");
    EXPECT_EQ(category.at(12), "dCategories");
    EXPECT_EQ(category.at(18), "Category");
    // Item 7, the mode, is kept as text: it holds digits here and "pdf" in the next record, so it
    // cannot be read as a number throughout.
    EXPECT_EQ(fieldRecord("XMLПутьКФайлуZIP").at(7), "77");
    EXPECT_EQ(fieldRecord("АбрисАПриложФайлыНев").at(7), "pdf");
    EXPECT_EQ(fieldRecord("ОУАдрес").at(12), "Адрес06");
    EXPECT_EQ(fieldRecord("ОУТочкиЗемУч").at(6), "1");
    EXPECT_EQ(fieldRecord("ОУСведенияОЧастях").at(10), "1");
}

// The same key can have another kind and classifier in another set: УУЭтоСмежник is a tick box
// without a classifier in set 1, a combo box on dVidUU in set 3 and on dVidUU2017 in sets 4 and 5.
TEST_F(DescriptionLookup, ControllingFieldsOfTheAvailabilityRules) {
    struct Case {
        int set;
        const char* key;
        const char* kind;
        const char* classifier;
    };
    const Case cases[] = {
        {5, "УУВыгрузитьУчасток", "ГалочкаДа", ""},   {5, "УУЭтоСмежник", "Комбо", "dVidUU2017"},
        {4, "УУЭтоСмежник", "Комбо", "dVidUU2017"},   {3, "УУЭтоСмежник", "Комбо", "dVidUU"},
        {1, "УУЭтоСмежник", "ГалочкаНет", ""},        {5, "УУЕЗВыгружать", "ГалочкаНет", ""},
        {5, "ОУВидИспользованияНовыйДАПр", "Комбо", "dPermittedType"},
        {4, "ОУВидИспользованияНовыйДА", "ГалочкаДа", ""},
        {5, "ОУЛесВид", "Комбо", "dNatural_Objects"}, {5, "ОУЛесЦель", "Комбо", "dForest_Use"},
        {5, "ОУРеестрНомГрГал", "ГалочкаДа", ""},     {4, "ОбразЧастиСведенияОбОгрНев", "ТекстН", ""},
        {3, "ОбразЧастиСведенияОбОгрНев", "Исправить", "dEncumbrance"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " in set " + std::to_string(c.set));
        // The set must be made current before the key is looked up, since the index is a position
        // in that set and the rows jump between sets.
        СделатьТекущимНаборОписаний(c.set);
        const int d = НомерЗакладки(c.key);
        ASSERT_GE(d, 0);
        EXPECT_EQ(ЗаклВид(d), QString::fromUtf8(c.kind));
        EXPECT_EQ(ЗаклСправочник(d), QString::fromUtf8(c.classifier));
    }
}

TEST_F(DescriptionLookup, RangesOfTheAvailabilityRulesInSetFive) {
    СделатьТекущимНаборОписаний(5);
    // Collects the keys between two fields, both ends included, in the order of the set. If either
    // key is missing the result is empty: a missing start gives d = -1, and a missing end gives a
    // limit of -1 that no valid index meets.
    auto range = [](const char* from, const char* to) {
        QStringList keys;
        for (int d = НомерЗакладки(from); d >= 0 && d <= НомерЗакладки(to); ++d)
            keys << ЗаклИмя(d);
        return keys;
    };
    // These lists fix the neighbourhood of the fields: one inserted, removed or moved between the
    // ends changes what a rule working on the range covers.
    EXPECT_EQ(range("УУЭтоСмежник", "УУВходящийВЕЗП"),
              (QStringList{"УУЭтоСмежник", "УУЕЗВыгружать", "УУТипСмежника", "УУВходящийВЕЗП"}));
    EXPECT_EQ(range("УУРазделитЕЗП", "УУИсключЕЗ"),
              (QStringList{"УУРазделитЕЗП", "УУВключЕЗР", "УУВключЕЗ", "УУВключЕЗНовыеР", "УУВключЕЗНовые",
                           "УУИсключЕЗР", "УУИсключЕЗ"}));
    EXPECT_EQ(range("ОУВидИспользованияВидНовый", "ОУВидИспИндивОб").size(), 9);
    EXPECT_EQ(range("ОУЛесЦель", "ОУЛесВидыИсп").size(), 9);
    EXPECT_EQ(ЗаклВид(НомерЗакладки("ОУВидыИспользованияГрадР")), "Разделитель");
    EXPECT_EQ(ЗаклВид(НомерЗакладки("ОУВидыИспользованияГрад")), "Таблица");
}

// Positions count from 1 within the table, which leaves 0 free to mean that the column was not
// found.
TEST_F(DescriptionLookup, ColumnPositionsWithinTheirTables) {
    СделатьТекущимНаборОписаний(5);
    EXPECT_EQ(НомерГрафы("УУЧасти", "УУXML"), 6);
    EXPECT_EQ(НомерГрафы("УУЧасти", "УУЧастиВ"), 7);
    EXPECT_EQ(ГрафШирина(column("УУЧасти", "УУЧастиВ")), "-1");
    EXPECT_EQ(НомерГрафы("УУСмежные", "УУЕПравообладательXML"), 4);
    EXPECT_EQ(НомерГрафы("уусмежные", "УУЕПравообладательXML"), 4);  // the table key without case
    EXPECT_EQ(НомерГрафы("УУСмежные", "ууеправообладательxml"), 0);  // the column key exactly
    EXPECT_EQ(НомерГрафы("УУСмежные", "ИДДНаимДокумента"), 0);       // a column of another table
    EXPECT_EQ(НомерГрафы("НетТакой", "УУXML"), 0);
    EXPECT_EQ(ГрафНадпись(column("ИДГеоОснова", "ИДГX")), "! X, м");
    // For this column the classifier item holds a list of column keys separated by spaces, not the
    // name of a classifier.
    EXPECT_EQ(ГрафСправочник(column("УУСмежные", "УУЕПравообладательXML")),
              "УУЕНомераТочек УУЕНомерЗемУчСмежног УУЕПравообладатель");
    EXPECT_EQ(ГрафФильтрДокументов(column("УУСмежные", "УУЕПравообладательXML")), "5584");
    EXPECT_EQ(ГрафФормат(column("УУВключЕЗНовые", "УУВключЕЗНовыеПлощадь")), "-2");
    EXPECT_EQ(ГрафВидНомера(column("УУВключЕЗНовые", "УУВключЕЗНовыеОбознПлан")), "3");
    // The trailing space belongs to the stored value, and the comparison is exact.
    EXPECT_EQ(ГрафСправочник(column("СДПриложения", "СДНаимДокумента")), "AppendixAppliedsFiles ");

    // In set 1 the same table has УУЕПравообладатель at position 3 and no УУЕПравообладательXML,
    // so neither keys nor positions carry over from set 5.
    СделатьТекущимНаборОписаний(1);
    EXPECT_EQ(НомерГрафы("УУСмежные", "УУЕПравообладательXML"), 0);
    EXPECT_EQ(НомерГрафы("УУСмежные", "УУЕПравообладатель"), 3);
    EXPECT_EQ(ГрафНадпись(column("ИДСистемыКоординат", "ИДСистемыКод")),
              "*! Код системы координат, на который ссылаются пространственные объекты");
    EXPECT_EQ(ГрафРедактор(column("ОУСведенияОЧастях", "ОУОграничение")), "20");
    EXPECT_EQ(ГрафСправочник(column("ОУСведенияОЧастях", "ОУОграничение")), "");
    EXPECT_EQ(ГрафСправочник(column("ОУСведенияОЧастях", "ОУXML")), "");
}

// Sets 3, 4 and 5 serve generations 5, 6 and 8. In set 5 the columns stay in the table and are
// still found by key; they are hidden by an empty caption, width 0 and the field kind ТаблицаН.
TEST_F(DescriptionLookup, EarlierNumbersTablesAreShownOnlyBeforeGenerationEight) {
    for (const int set : {3, 4, 5}) {
        SCOPED_TRACE(set);
        СделатьТекущимНаборОписаний(set);
        const int type = column("УУКадНомТабл", "УУКадНомТаблТип");
        const int number = column("УУКадНомТабл", "УУКадНомТаблНом");
        EXPECT_EQ(ГрафНадпись(type), set == 5 ? "" : "! Тип номера");
        EXPECT_EQ(ГрафШирина(type), set == 5 ? "0" : "35");
        EXPECT_EQ(ГрафНадпись(number), set == 5 ? "" : "! Номер");
        EXPECT_EQ(ГрафШирина(number), set == 5 ? "0" : "50");
        EXPECT_EQ(ЗаклВид(НомерЗакладки("УУКадНомТабл")), set == 5 ? "ТаблицаН" : "Таблица");
    }
}

TEST_F(DescriptionLookup, TableWithoutColumnsInTheCurrentSet) {
    СделатьТекущимНаборОписаний(2);
    // Absence is an empty optional and not a number, because 0 is a valid index of a first column.
    // The position lookup at the end reports the same missing table as 0.
    EXPECT_FALSE(НомерНачальныйТаблицы("ИДСистемыКоординат").has_value());
    EXPECT_FALSE(НомерНачальныйТаблицы("ИДСистемыКоординат", true).has_value());
    ASSERT_TRUE(НомерНачальныйТаблицы("ИДГеоОснова").has_value());
    EXPECT_EQ(ГрафИмя(*НомерНачальныйТаблицы("идгеооснова")), "ИДГНазвПунктаXML");
    EXPECT_EQ(НомерГрафы("ИДСистемыКоординат", "ИДСКНаименование"), 0);
}

// The flag decides whether tables of kind ТаблицаН get a first column too. The second call, with
// false, puts "-1" over the index found by the first, so results do not pile up between calls.
TEST_F(DescriptionLookup, FirstColumnOfBothTableKinds) {
    СделатьТекущимНаборОписаний(5);
    ВычислитьПервыеГрафы(true);
    const int hidden = НомерЗакладки("ОУКадНомТабл");
    ASSERT_EQ(ЗаклВид(hidden), "ТаблицаН");
    EXPECT_EQ(ГрафИмя(ЗаклПерваяГрафа(hidden).toInt()), "ОУКадНомТаблТип");
    ВычислитьПервыеГрафы(false);
    EXPECT_EQ(ЗаклПерваяГрафа(hidden), "-1");
    const int table = НомерЗакладки("УУСмежные");
    EXPECT_EQ(ГрафИмя(ЗаклПерваяГрафа(table).toInt()), "УУЕНомераТочек");
    EXPECT_EQ(ЗаклПерваяГрафа(НомерЗакладки("ЗИ")), "-1");
}

// Two values stand for no first column: "-1" for a field that is not counted as a table, and ""
// for a table field whose key has no column records in the current set.
TEST_F(DescriptionLookup, TableFieldWithoutColumnRecordsGetsAnEmptyFirstColumn) {
    ОписанияЗакладок fields;
    for (const QString& key : {QStringLiteral("Сирота"), QStringLiteral("УУСмежные")}) {
        fields.ЗаклРаздел << "УточняемыеУчастки";
        fields.ЗаклИмя << key;
        fields.ЗаклВид << "Таблица";
        // The item lists run in parallel, with the field's number as the index, so each one gets
        // exactly one value per field. A list left out would be shorter than the others and
        // reading it would go out of range.
        for (QStringList* item : {&fields.ЗаклНадпись, &fields.ЗаклПодсказка, &fields.ЗаклВыделение,
                                  &fields.ЗаклРежим, &fields.ЗаклПутьXML, &fields.ЗаклПризнакXML,
                                  &fields.ЗаклСПодобъектами, &fields.ЗаклМаксДлина, &fields.ЗаклСправочник,
                                  &fields.ЗаклПутьИмпортаСтарый, &fields.ЗаклВидНомера, &fields.ЗаклФормат,
                                  &fields.ЗаклПутьИмпортаНовый, &fields.ЗаклРезерв, &fields.ЗаклИменаИмпорта})
            *item << QString();
        // ЗаклПерваяГрафа starts as "3" so that the values expected below can only come from the
        // calculation.
        for (QStringList* item : {&fields.ЗаклРазмер, &fields.ЗаклРазмерИсходный, &fields.ЗаклВысота,
                                  &fields.ЗаклПерваяГрафа})
            *item << "3";
    }
    // Columns and fields are both replaced before the calculation, which matches the fields' keys
    // against the current columns.
    УстановитьТекущиеГрафы(ХранимыеГрафы(5));
    УстановитьТекущиеЗакладки(fields);
    ВычислитьПервыеГрафы(false);
    EXPECT_EQ(ЗаклПерваяГрафа(0), "");
    EXPECT_EQ(ЗаклПерваяГрафа(1), QString::number(*НомерНачальныйТаблицы("УУСмежные")));
    // Both fields belong to section 7, which therefore covers fields 0 and 1: it starts at 0 and
    // section 8 at 2. Later sections also start at 2, the number of fields, and are empty.
    ВычислитьНачалаРазделов();
    EXPECT_EQ(НачалоРаздела(0), 0);  // sections before the first present one have empty ranges
    EXPECT_EQ(НачалоРаздела(7), 0);
    EXPECT_EQ(НачалоРаздела(8), 2);
    EXPECT_EQ(НачалоРаздела(20), 2);
}

// A width set by the user changes the current copy alone. Making a set current copies it afresh,
// so the 60 is gone and 85 is back after the round trip through set 1.
TEST_F(DescriptionLookup, MakingSetOneCurrentEmptiesTheDocumentFilters) {
    СделатьТекущимНаборОписаний(5);
    УстановитьГрафШирина(0, "60");
    EXPECT_EQ(ГрафШирина(0), "60");
    EXPECT_EQ(ГрафШиринаИсходная(0), ХранимыеГрафы(5).ГрафШирина.at(0));
    EXPECT_EQ(ХранимыеГрафы(5).ГрафШирина.at(0), "85");  // the stored set is never touched
    СделатьТекущимНаборОписаний(1);
    // Set 5 was current just before and has filters, such as "5584", so this also shows that none
    // of them are left over.
    for (int c = 0; c < ЧислоГраф(); ++c)
        EXPECT_TRUE(ГрафФильтрДокументов(c).isEmpty());
    EXPECT_EQ(ТекущиеГрафы().ГрафШиринаИсходная, ТекущиеГрафы().ГрафШирина);
    СделатьТекущимНаборОписаний(5);
    EXPECT_EQ(ГрафШирина(0), "85");
}

// Pairs of generation and set. Generation 7 and the numbers 0 and 9 fall back to set 1, which also
// serves generations 2 and 3.
TEST_F(DescriptionLookup, GenerationsServedBySets) {
    const std::pair<int, int> cases[] = {{2, 1}, {3, 1}, {4, 2}, {5, 3}, {6, 4}, {7, 1}, {8, 5}, {0, 1}, {9, 1}};
    for (const auto& [version, set] : cases)
        EXPECT_EQ(НаборОписанийВерсии(version), set) << version;
}

TEST_F(DescriptionLookup, SizesFromTheSettingsFileAtBuildTime) {
    // The lines cover one case each: a good size, a first word in the wrong case, an unknown
    // field, halves, a missing size, a size that is not a number, an empty line and plain text.
    // The bad lines must not stop the good ones from being applied.
    writeSettings(file("ini.txt"), {R"("Размер","ЗИ","12")", R"("размер","КРЦель","7")",
                                    R"("Размер","НетТакогоПоля","5")", R"("Размер","КИФИО","2.5")",
                                    R"("Размер","КИАдрес","3.5")", R"("Размер","КИТелефон")",
                                    R"("Размер","КИЭлАдрес","много")", "", "мусор без кавычек"});
    ЗагрузитьОписанияРазделов(m_folder.path());
    const int zi = НомерЗакладки("ЗИ");
    EXPECT_EQ(ЗаклРазмер(zi), "12");
    EXPECT_EQ(ЗаклРазмерИсходный(zi), ХранимыеЗакладки(1).ЗаклРазмер.at(zi));
    // Makes sure the built-in size differs from 12, otherwise the check of 12 above would prove
    // nothing about the file.
    EXPECT_NE(ЗаклРазмерИсходный(zi), "12");
    // The lower-case "размер" is not recognised, so the 7 is ignored and the original size stays.
    EXPECT_EQ(ЗаклРазмер(НомерЗакладки("КРЦель")), ЗаклРазмерИсходный(НомерЗакладки("КРЦель")));
    EXPECT_EQ(ЗаклРазмер(НомерЗакладки("КИФИО")), "2");
    EXPECT_EQ(ЗаклРазмер(НомерЗакладки("КИАдрес")), "4");
    EXPECT_EQ(ЗаклРазмер(НомерЗакладки("КИТелефон")), "1");   // no size given
    EXPECT_EQ(ЗаклРазмер(НомерЗакладки("КИЭлАдрес")), "0");   // a text without a number reads 0

    // Making set 1 current again brings back the built-in sizes.
    СделатьТекущимНаборОписаний(1);
    EXPECT_EQ(ЗаклРазмер(zi), ЗаклРазмерИсходный(zi));
}

TEST_F(DescriptionLookup, TheProgramFolderHoldsTheSettingsFile) {
    writeSettings(file("ini.txt"), {R"("Размер","ЗИ","7")"});
    Paths::setDataRoot(m_folder.path());
    ЗагрузитьОписанияРазделов();
    // The data root is shared by the process and is put back before the check, as the temporary
    // folder is deleted after the test.
    Paths::setDataRoot(QString());
    EXPECT_EQ(ЗаклРазмер(НомерЗакладки("ЗИ")), "7");
}

// A half goes to the even neighbour: 12.5 gives 12 and 13.5 gives 14. Reading stops at the first
// character that is not part of a number, so "7,5" is 7 and " 3.5 строки" is 3.5, rounded to 4.
// -0.4 gives "0" without a minus sign.
TEST_F(DescriptionLookup, SizesAreRoundedHalfToEven) {
    writeSettings(file("sizes.txt"), {R"("Размер","ЗИ","12.5")", R"("Размер","КРЦель","13.5")",
                                      R"("Размер","КИФИО","7,5")", R"("Размер","КИАдрес"," 3.5 строки")",
                                      R"("Размер","КИТелефон","-0.4")"});
    ПрименитьРазмерыПолей(file("sizes.txt"));
    EXPECT_EQ(ЗаклРазмер(НомерЗакладки("ЗИ")), "12");
    EXPECT_EQ(ЗаклРазмер(НомерЗакладки("КРЦель")), "14");
    EXPECT_EQ(ЗаклРазмер(НомерЗакладки("КИФИО")), "7");
    EXPECT_EQ(ЗаклРазмер(НомерЗакладки("КИАдрес")), "4");
    EXPECT_EQ(ЗаклРазмер(НомерЗакладки("КИТелефон")), "0");
}

TEST_F(DescriptionLookup, UserColumnWidthsFromTheSettingsFile) {
    EXPECT_EQ(ИмяФайлаНастроекТаблиц(2), "ini.txt");
    EXPECT_EQ(ИмяФайлаНастроекТаблиц(3), "ini.txt");
    EXPECT_EQ(ИмяФайлаНастроекТаблиц(4), "ini_04.txt");
    EXPECT_EQ(ИмяФайлаНастроекТаблиц(5), "ini_05.txt");
    EXPECT_EQ(ИмяФайлаНастроекТаблиц(6), "ini_05.txt");
    EXPECT_EQ(ИмяФайлаНастроекТаблиц(8), "ini_05.txt");
    EXPECT_EQ(ИмяФайлаРазмеровПолей(7), "ini_05.txt");
    EXPECT_EQ(ИмяФайлаРазмеровПолей(4), "ini_04.txt");
    EXPECT_EQ(ИмяФайлаРазмеровПолей(3), "ini.txt");

    // Width lines have four parts: section, table, column and width. Generation 8 reads
    // ini_05.txt, so this file is the one applied below.
    writeSettings(file("ini_05.txt"),
                  {R"("ИсходныеДанные","ИДДокументы","ИДДНаимДокумента","50")",
                   R"("УточняемыеУчастки","УУЧасти","УУЧастиВ","30")", R"("Размер","ЗИ","9")",
                   R"("ИсходныеДанные","НетТакой","ИДДНаимДокумента","20")",
                   R"("ИсходныеДанные","ИДДокументы","иддреквдокумента","20")"});
    СделатьТекущимНаборОписаний(5);
    const int zi = НомерЗакладки("ЗИ");
    const QString ziSize = ЗаклРазмер(zi);
    ЗагрузитьНастройкиТаблиц(m_folder.path());
    EXPECT_EQ(ГрафШирина(column("ИДДокументы", "ИДДНаимДокумента")), "50");
    EXPECT_EQ(ГрафШиринаИсходная(column("ИДДокументы", "ИДДНаимДокумента")), "45");
    EXPECT_EQ(ГрафШирина(column("ИДДокументы", "ИДДРеквДокумента")), "40");  // the column key exactly
    // A width of -1 in the set is kept, although the file asks for 30.
    EXPECT_EQ(ГрафШирина(column("УУЧасти", "УУЧастиВ")), "-1");
    // The "Размер" line in the same file is passed over here: loading column widths leaves field
    // sizes alone.
    EXPECT_EQ(ЗаклРазмер(zi), ziSize);

    УстановитьВерсиюXML(3);  // another generation reads another file, which does not exist
    // Making the set current again drops the 50 loaded above. ini_05.txt is still in the folder,
    // so the 45 below shows that the file is chosen by the current version.
    СделатьТекущимНаборОписаний(5);
    ЗагрузитьНастройкиТаблиц(m_folder.path());
    EXPECT_EQ(ГрафШирина(column("ИДДокументы", "ИДДНаимДокумента")), "45");
    УстановитьВерсиюXML(8);
}

}  // namespace
