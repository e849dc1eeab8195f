/*
 * Checks how file references are gathered into a grid of path and word, first by calling the
 * collector on single values, then by running the whole calculation on a test plan, and last by
 * calling the filler directly to read back its map of fields. In the fixture tests a run started
 * by расчет reaches the filler held in m_filler, which writes the "XMLДопФайлы" grid. Plan fields,
 * the ZIP setting and the prompter's answer must be set before the run that uses them.
 */
#include <QHash>

#include "CalcFixture.h"
#include "app/Globals.h"
#include "calc/PackageFileListCall.h"
#include "exchange/PackageFileList.h"
#include "model/SectionTable.h"
#include "plan/TextGrid.h"

// The package's file list: the files of one value (a reference or a sub-document's XML) and the
// calculation of "XMLДопФайлы" over the plan's attachment fields and the statement.

namespace {

// The exchange subsystem's filler, as the main window installs it, with the setting given.
class ФайлыОбмена final : public ЗаполнениеСпискаФайлов {
public:
    // Registration is tied to this object's life: the scope member is built with it and goes with
    // it, so no test has to install or remove the filler by hand.
    ФайлыОбмена() : m_installed(*this) {}
    Service<ЗаполнениеСпискаФайлов>::Scope m_installed;
    void заполнить(PlanDocument& plan, PlanDescriptions& descriptions, int версияXML, TextGrid& grid) override {
        // зипВЗип is passed on at each call, so a test can change the setting between two runs on
        // the same plan.
        ЗаполнитьСписокФайловПакета({plan, descriptions, версияXML, зипВЗип, ПапкаПрограммы()}, grid);
    }
    QString зипВЗип;
};

// The path a bare file name is expected to turn into; names that already hold a folder are
// expected unchanged.
QString растр(const QString& name) { return ПапкаПрограммы() + "/Растры/" + name; }

// Leaves out row 0 and column 0, so row numbers need their own checks. A grid with one blank row
// gives {{"", ""}}, not an empty list, and that is how "nothing found" looks in the expectations
// below.
QList<QStringList> строкиТаблицы(const TextGrid& grid) {
    QList<QStringList> rows;
    for (int r = 1; r < grid.rows(); ++r) {
        QStringList row;
        for (int c = 1; c < grid.cols(); ++c)
            row << grid.text(r, c);
        rows << row;
    }
    return rows;
}

QString документ(const QString& body) { return "<Document>" + body + "</Document>"; }

class PackageFileList : public CalcFixture {
protected:
    const TextGrid& список() { return таблица("XMLДопФайлы"); }
    void заявление(const QString& xml) { задать("XMLЗаявлениеXML", xml); }
    // Built after the CalcFixture base and destroyed before it, so the filler is in place for the
    // whole body of each test.
    ФайлыОбмена m_filler;
};

}  // namespace

TEST(PackageAppliedFiles, ReferencesResolveDedupeAndFillTheLastBlankRow) {
    // Only b.pdf and c.pdf are expected from this text. A nested AppliedFilePDF counts, while the
    // element with the Doc4 prefix, the repeat that differs in letter case, the "- -" dashes and
    // the attribute spelled "name" each add nothing.
    const QString xml = документ(
        "<AppliedFile Name=\"b.pdf\"/><Doc4:AppliedFile xmlns:Doc4=\"urn:d\" Name=\"d4.pdf\"/>"
        "<x><AppliedFilePDF Name=\"C:\\Docs\\c.pdf\"/></x><AppliedFile Name=\"B.PDF\"/>"
        "<AppliedFile Name=\"- -\"/><AppliedFile name=\"lower.pdf\"/>");
    // An empty rows list stands for "no file found". In the "joined" case the bar does not split
    // the value: "a.pdf|b.pdf" is treated as one bare name and gives one row.
    struct Case {
        const char* name;
        СодержимоеЗначения content;
        QString value;
        QList<QStringList> rows;
    } cases[] = {
        {"bare name", СодержимоеЗначения::Файл, "a.pdf", {{растр("a.pdf"), СловоПлана}}},
        {"relative", СодержимоеЗначения::Файл, "sub\\a.pdf", {{"sub\\a.pdf", СловоПлана}}},
        {"windows", СодержимоеЗначения::Файл, "C:\\Docs\\a.pdf", {{"C:\\Docs\\a.pdf", СловоПлана}}},
        {"joined", СодержимоеЗначения::Файл, "a.pdf|b.pdf", {{растр("a.pdf|b.pdf"), СловоПлана}}},
        {"sub-document", СодержимоеЗначения::XML, xml,
         {{растр("b.pdf"), СловоПлана}, {"C:\\Docs\\c.pdf", СловоПлана}}},
        {"no XML", СодержимоеЗначения::XML, "<Document><AppliedFile Name=\"x.pdf\">", {}},
        {"undeclared prefix", СодержимоеЗначения::XML, "<P:Document><AppliedFile Name=\"x.pdf\"/></P:Document>", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A header and one blank row, with columns for number, path and word. The first file must
        // take the blank row, so one file gives one row and two files give two.
        TextGrid grid(2, 3);
        СпискиФайловПакета lists;
        СписокПрилагаемыхФайлов(c.content, c.value, lists, grid, false, ПапкаПрограммы());
        EXPECT_EQ(строкиТаблицы(grid), c.rows.isEmpty() ? QList<QStringList>({{"", ""}}) : c.rows);
        EXPECT_TRUE(lists.заявление.isEmpty());
    }

    // Letter case does not matter; the statement's list is apart from the plan's; a grid of
    // two columns gets no word; a last row of "-" is filled.
    TextGrid grid(3, 3);
    grid.setText(1, 1, "c:\\docs\\A.PDF");
    grid.setText(2, 1, "-");
    // The lists are text in which each path stands between line breaks. The first member is the
    // plan's list, and it already holds this path in other letter case, so the plan's call below
    // must add nothing, while the statement's call must still add its own row.
    СпискиФайловПакета lists{"\r\nc:\\docs\\A.PDF\r\n", {}};
    СписокПрилагаемыхФайлов(СодержимоеЗначения::Файл, "C:\\Docs\\a.pdf", lists, grid, false, ПапкаПрограммы());
    EXPECT_EQ(grid.rows(), 3);
    СписокПрилагаемыхФайлов(СодержимоеЗначения::Файл, "C:\\Docs\\a.pdf", lists, grid, true, ПапкаПрограммы());
    // The row of "-" went to the statement's file, which shows that the plan's call before it did
    // not use that row up. The older row keeps its blank word.
    EXPECT_EQ(строкиТаблицы(grid), (QList<QStringList>{{"c:\\docs\\A.PDF", ""}, {"C:\\Docs\\a.pdf", СловоЗаявления}}));
    EXPECT_EQ(lists.заявление, "\r\nC:\\Docs\\a.pdf\r\n");
    // With only a header there is no blank row to fill, so a row is appended. Column 2 does not
    // exist here, and only the path is written.
    TextGrid two(1, 2);
    СписокПрилагаемыхФайлов(СодержимоеЗначения::Файл, "a.pdf", lists, two, false, ПапкаПрограммы());
    EXPECT_EQ(строкиТаблицы(two), (QList<QStringList>{{растр("a.pdf")}}));
}

TEST_F(PackageFileList, CancelChangesNothingAndEveryRunNumbersAndMarks) {
    строки("XMLДопФайлы", {{"C:\\x\\old.pdf", СловоПлана}});
    задать("ГППриложФайлыНев", "C:\\x\\scheme.pdf");
    // Clears the mark left by preparing the plan, so that the check after Cancel tells something
    // about the run itself.
    m_plan.УстановитьПланИзменен(false);
    m_prompter.answer(Answer::Cancel);
    расчет("XMLДопФайлы");
    ASSERT_EQ(m_prompter.shown().size(), 1);
    EXPECT_EQ(m_prompter.shown()[0].text,
              "Таблица \"Вложить файлы в ZIP-архив\" не пуста. Очистить таблицу? - \"Да\", добавить новые строки - "
              "\"Нет\", отменить расчет - \"Отмена\".");
    EXPECT_EQ(строкиТаблицы(список()), (QList<QStringList>{{"C:\\x\\old.pdf", СловоПлана}}));
    EXPECT_FALSE(m_plan.ПланИзменен());

    m_prompter.answer(Answer::No);
    расчет("XMLДопФайлы");
    // The field's file was not added by the cancelled run, so it appears here for the first time,
    // after the old row.
    EXPECT_EQ(строкиТаблицы(список()),
              (QList<QStringList>{{"C:\\x\\old.pdf", СловоПлана}, {"C:\\x\\scheme.pdf", СловоПлана}}));
    EXPECT_EQ(список().text(1, 0), "1");
    EXPECT_EQ(список().text(2, 0), "2");
    EXPECT_TRUE(m_plan.ПланИзменен());

    // Nothing to add: the rows are numbered and the plan marked all the same.
    задать("ГППриложФайлыНев", "");
    m_prompter.answer(Answer::Yes);
    m_plan.УстановитьПланИзменен(false);
    расчет("XMLДопФайлы");
    // Yes empties the table and no field names a file, yet one blank row stays below the header
    // and carries the number 1.
    EXPECT_EQ(список().rows(), 2);
    EXPECT_EQ(список().text(1, 0), "1");
    EXPECT_TRUE(m_plan.ПланИзменен());
}

TEST_F(PackageFileList, SourcesByGenerationExportedPlotsOnlyAndTheStatement) {
    // For generations 2 and 3 the AppliedFile without a prefix is read by "name", so capital.pdf
    // under "Name" is left out. The Image and the Doc4 element are read by "Name", and ReqОбраз by
    // its text. The Doc4 prefix is not declared here.
    const QString statement =
        "<StatementGKN><AppliedFile name=\"C:\\s\\st.pdf\"/><AppliedFile Name=\"C:\\s\\capital.pdf\"/>"
        "<Image Name=\"C:\\s\\img.jpg\"/><ReqОбраз>C:\\s\\req.pdf</ReqОбраз>"
        "<Doc4:AppliedFile Name=\"C:\\s\\doc4.pdf\"/></StatementGKN>";
    for (const int v : {2, 3}) {
        SCOPED_TRACE(v);
        поколение(v);
        // Set only where the generation has this field. scheme.pdf is missing from the expected
        // rows, so in these generations the field must not feed the list.
        if (элемент("ГППриложФайлыНев") >= 0)
            задать("ГППриложФайлыНев", "C:\\x\\scheme.pdf");
        заявление(statement);
        расчет("XMLДопФайлы");
        EXPECT_EQ(строкиТаблицы(список()),
                  (QList<QStringList>{{"C:\\s\\st.pdf", СловоПлана}, {"C:\\s\\img.jpg", СловоПлана},
                                      {"C:\\s\\req.pdf", СловоПлана}, {"C:\\s\\doc4.pdf", СловоПлана}}));
    }

    // Generation 8: the refined plot's parts by instance, the unticked instance left out.
    поколение(8);
    // Two more instances are added, so the loop below can fill instances 1 to 3 and untick the
    // middle one.
    const int s = m_env.описания().номерРаздела("УточняемыеУчастки");
    добавить(s, 2);
    добавить(s, 3);
    for (int j = 1; j <= 3; ++j) {
        задать("УУВыгрузитьУчасток", j == 2 ? "0" : "1", j);
        // The XML column is looked up by its key, and the assertion stops the test before a
        // missing column could be used as an index.
        const int c = m_env.описания().НомерГрафы("УУЧасти", "УУXML");
        ASSERT_GT(c, 0);
        TextGrid& parts = таблица("УУЧасти", j);
        parts.setRows(2);
        parts.setText(1, 1, "1");
        parts.setText(1, c, документ(QString("<AppliedFile Name=\"C:\\p\\part%1.pdf\"/>").arg(j)));
    }
    // "<ENTER>" in a file field must not be taken for a file name: only the parts' files are
    // expected.
    задать("ГППриложФайлыНев", "<ENTER>");
    расчет("XMLДопФайлы");
    EXPECT_EQ(строкиТаблицы(список()), (QList<QStringList>{{"C:\\p\\part1.pdf", СловоПлана}, {"C:\\p\\part3.pdf", СловоПлана}}));
}

TEST_F(PackageFileList, TheStatementsFilesApartOnlyWithZipInZip) {
    const QString statement = "<StatementGKN><AppliedFile name=\"C:\\x\\a.pdf\"/></StatementGKN>";
    // The plan field and the statement name the same path, so the number of rows shows whether the
    // two lists are kept apart.
    задать("ГППриложФайлыНев", "C:\\x\\a.pdf");
    заявление(statement);
    m_filler.зипВЗип = "1";
    расчет("XMLДопФайлы");
    EXPECT_EQ(строкиТаблицы(список()), (QList<QStringList>{{"C:\\x\\a.pdf", СловоПлана}, {"C:\\x\\a.pdf", СловоЗаявления}}));

    m_filler.зипВЗип = "0";
    m_prompter.answer(Answer::Yes);
    расчет("XMLДопФайлы");
    // Yes clears both earlier rows. With the setting at "0" the two sources share one list, so the
    // second mention of the path is a duplicate.
    EXPECT_EQ(строкиТаблицы(список()), (QList<QStringList>{{"C:\\x\\a.pdf", СловоПлана}}));

    // Off, a row marked for the statement counts for the plan.
    задать("ГППриложФайлыНев", "");
    // Now only the statement names the path. The kept row must block it although its word differs,
    // and the row's own word must not be rewritten.
    строки("XMLДопФайлы", {{"C:\\x\\a.pdf", СловоЗаявления}});
    m_prompter.answer(Answer::No);
    расчет("XMLДопФайлы");
    EXPECT_EQ(строкиТаблицы(список()), (QList<QStringList>{{"C:\\x\\a.pdf", СловоЗаявления}}));
}

TEST_F(PackageFileList, TheNamespacePassRunsOnlyWithoutTheNewerRootsName) {
    // The statement's prefixes become declared by the namespace pass; a text naming
    // "Requests_GZK_Realty" anywhere skips it, and its undeclared prefix does not parse.
    const QString body = "<Doc4:AppliedFile Name=\"C:\\s\\doc4.pdf\"/>";
    struct Case {
        QString text;
        QList<QStringList> rows;
    } cases[] = {
        {"<StatementGKN>" + body + "</StatementGKN>", {{"C:\\s\\doc4.pdf", СловоПлана}}},
        {"<StatementGKN Note=\"Requests_GZK_Realty\">" + body + "</StatementGKN>", {{"", ""}}},
        {"<Other>" + body + "</Other>", {{"", ""}}},
        {"-", {{"", ""}}},
        {"<StatementGKN>", {{"", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Back to one blank row before each case, so the path written by the first case cannot
        // pass for a result of a later one.
        строки("XMLДопФайлы", {{"", ""}});
        заявление(c.text);
        расчет("XMLДопФайлы");
        EXPECT_EQ(строкиТаблицы(список()), c.rows);
    }
}

// Each reference the list writes keeps the field that named it first (the statement's files
// their field); a row that was in the table before keeps none.
TEST_F(PackageFileList, EachWrittenReferenceKeepsTheFieldThatNamedItFirst) {
    // Two fields name the same file. The map below must point to this one, not to the second.
    задать("ГППриложФайлыНев", "C:\\x\\scheme.pdf");
    задать("ЧУПриложФайлыНев", "C:\\x\\scheme.pdf");
    задать("АктПриложФайлыНев", "act.pdf");
    заявление("<StatementGKN><AppliedFile name=\"C:\\s\\st.pdf\"/></StatementGKN>");
    // The filler is called directly, on a grid outside the plan, because the map of fields is
    // handed over in its arguments. Row 1 is already taken, to show what happens to a row that was
    // there before.
    TextGrid grid;
    grid.setRows(2);
    grid.setCols(3);
    grid.setText(1, 1, "C:\\old.pdf");
    QHash<QString, int> поля;
    ЗаполнитьСписокФайловПакета({.план = m_plan,
                                 .описания = m_env.описания(),
                                 .версияXML = 8,
                                 .архивЗипВЗип = {},
                                 .папкаПрограммы = ПапкаПрограммы(),
                                 .поляСсылок = &поля},
                                grid);
    const auto d = [this](const char* key) { return m_env.описания().НомерЗакладки(QString::fromUtf8(key)); };
    // Keys are paths as written to the grid, so act.pdf appears in its resolved form. The whole
    // map is compared, which also proves that C:\old.pdf has no entry.
    EXPECT_EQ(поля, (QHash<QString, int>{{"C:\\x\\scheme.pdf", d("ГППриложФайлыНев")},
                                         {растр("act.pdf"), d("АктПриложФайлыНев")},
                                         {"C:\\s\\st.pdf", d("XMLЗаявлениеXML")}}));
}
