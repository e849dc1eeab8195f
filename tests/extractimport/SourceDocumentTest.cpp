/*
 * Runs ИмпортСведенийОДокументе over inline XML and one sample extract and checks what lands in
 * the tables ИДДокументы and ИДГеоОснова. The options sit in the plan environment m_env, the
 * fixture helpers turn XML into an extract document and import it, and the tests read the tables
 * back. Within a test the tables keep their rows from one import to the next, so the order of
 * calls matters. A second import is expected to leave the document row single but to append the
 * survey points again. Row counts include the heading row 0.
 */
#include "import/ImportFixture.h"

#include "extractimport/scan/SourceDocument.h"

namespace {

class SourceDocument : public ImportFixture {
protected:
    // The certificate is switched on and the survey points off, so a test that wants points has to
    // set ОМСXML itself.
    SourceDocument() {
        задать("СведДокXML", "1");
        задать("ОМСXML", "0");
    }
    void записать(const QString& xml) {
        ТестовыйXML doc(xml);
        ИмпортСведенийОДокументе(m_env, ДокументИзвлеченияИзDOM(doc.документ.dom()));
    }
    // ASSERT_TRUE leaves only this helper: when the sample does not load, the test is marked as
    // failed but the caller goes on to its own checks.
    void записатьФайл(const QString& name) {
        XmlDocument doc;
        ASSERT_TRUE(doc.loadFile(папкаОбразцов() + "/" + name));
        ИмпортСведенийОДокументе(m_env, ДокументИзвлеченияИзDOM(doc.dom()));
    }
};

const QString кпт = "<KPT><CertificationDoc><Organization>Филиал</Organization><Date>2016-11-22</Date>"
                    "<Number>47/201</Number></CertificationDoc></KPT>";

TEST_F(SourceDocument, KindsByRoot) {
    struct Case {
        const char* root;
        bool flat;
        const char* name;
    };
    // Root names are matched exactly: "KPOKS" has a kind but lower-case "kpt" has none and gives
    // an empty name. The flat flag is true for the passport of premises only.
    for (const Case& c : {Case{"KPOKS", true, "Кадастровый паспорт помещения"},
                          Case{"KP_OKS", false,
                               "Кадастровый паспорт здания, сооружения, объекта незавершенного строительства"},
                          Case{"KV_OKS", false, "Кадастровая выписка об объекте недвижимости"},
                          Case{"Region_Cadastr_Vidimus_KV", false, "Кадастровая выписка о земельном участке"},
                          Case{"Region_Cadastr", false, "Кадастровый план территории"},
                          Case{"KPZU", false, "Кадастровый паспорт земельного участка"}, Case{"Ground_Rating", false, ""},
                          Case{"extract_about_property_land", false, ""}, Case{"kpt", false, ""}}) {
        SCOPED_TRACE(c.root);
        EXPECT_EQ(ВидДокумента(c.root, c.flat).название, QString::fromUtf8(c.name));
    }
    // The flag passed by hand above comes from the content in a real import: a Flat under Realty
    // sets it, a Building does not.
    ТестовыйXML flat("<KPOKS><Realty><Flat/></Realty></KPOKS>");
    EXPECT_TRUE(ДокументИзвлеченияИзDOM(flat.документ.dom()).естьПомещение);
    ТестовыйXML building("<KPOKS><Realty><Building/></Realty></KPOKS>");
    EXPECT_FALSE(ДокументИзвлеченияИзDOM(building.документ.dom()).естьПомещение);
}

TEST_F(SourceDocument, RowOneOnceAndTypedRowsMoveDown) {
    записать(кпт);
    EXPECT_EQ(строка("ИДДокументы", 1),
              (QStringList{"Кадастровый план территории", "№47/201 от 22.11.2016, Филиал",
                           "<Document><CodeDocument>558217000000</CodeDocument><Name>Кадастровый план территории</Name>"
                           "<Number>47/201</Number><Date>2016-11-22</Date><IssueOrgan>Филиал</IssueOrgan></Document>"}));
    записать(кпт);
    // Two rows are the heading and one document, so the repeated import added nothing.
    EXPECT_EQ(таблица("ИДДокументы").rows(), 2);

    поколение(4);
    задать("СведДокXML", "1");
    строки("ИДДокументы", {{"Договор", "№1", ""}});
    TextGrid& t = таблица("ИДДокументы");
    // The cursor stands on the typed row when the import puts its own row above it. The typed row
    // moves to 2, column 0 is numbered again, and the cursor is expected on row 1 afterwards.
    t.row = 1;
    t.col = 2;
    t.colSel = 2;
    записать(кпт);
    ASSERT_EQ(t.rows(), 3);
    // In generation 4 the code element is spelled Code_Document, whereas the fragment checked
    // above has CodeDocument.
    EXPECT_TRUE(t.text(1, 3).startsWith("<Document><Code_Document>558217000000</Code_Document>"));
    EXPECT_EQ(t.text(2, 1), "Договор");
    EXPECT_EQ(t.text(1, 0), "1");
    EXPECT_EQ(t.text(2, 0), "2");
    EXPECT_EQ(m_env.скрытий, 1);
    EXPECT_EQ(t.row, 1);
}

TEST_F(SourceDocument, EmptyFirstRowIsFilledInPlace) {
    строки("ИДДокументы", {{"", "", ""}, {"Договор", "№1", ""}});
    записать(кпт);
    // Heading plus the two rows given: the blank first row was used, and no third one was inserted
    // above the contract.
    EXPECT_EQ(таблица("ИДДокументы").rows(), 3);
    EXPECT_EQ(таблица("ИДДокументы").text(1, 1), "Кадастровый план территории");
    EXPECT_EQ(таблица("ИДДокументы").text(2, 1), "Договор");
}

TEST_F(SourceDocument, GatesAndOddDates) {
    задать("СведДокXML", "0");
    записать(кпт);
    EXPECT_EQ(строка("ИДДокументы", 1).join(""), "");
    задать("СведДокXML", "1");
    // The option is on here, but this root has no kind of document, so its certificate is not
    // written.
    записать("<Ground_Rating><CertificationDoc><Number>1</Number></CertificationDoc></Ground_Rating>");
    EXPECT_EQ(строка("ИДДокументы", 1).join(""), "");
    // A date that is no date stays in the details and is left out of the fragment; "&" and
    // "<" are escaped.
    записать("<KVZU><CertificationDoc><Organization>А &amp; &lt;Б&gt;</Organization><Date>вчера</Date>"
             "</CertificationDoc></KVZU>");
    // With no Number the "№" part is dropped and the text starts with the space before "от". The
    // details hold plain characters, the fragment escaped ones.
    EXPECT_EQ(строка("ИДДокументы", 1)[1], " от вчера, А & <Б>");
    EXPECT_EQ(строка("ИДДокументы", 1)[2],
              "<Document><CodeDocument>558214010000</CodeDocument><Name>Кадастровая выписка о земельном участке</Name>"
              "<IssueOrgan>А &amp; &lt;Б&gt;</IssueOrgan></Document>");
    поколение(3);
    записать(кпт);
    // The row of the previous import must be gone as well, or this check would still read it.
    EXPECT_EQ(строка("ИДДокументы", 1).join(""), "");
}

TEST_F(SourceDocument, SurveyPointsAreAppended) {
    задать("ОМСXML", "1");
    const QString xml = "<Region_Cadastr><Cadastral_Blocks><Cadastral_Block><OMSPoints><OMSPoint><PName>п1</PName>"
                        "<PKlass>к</PKlass><OrdX>1.5</OrdX><OrdY>2</OrdY></OMSPoint><!-- c --><OMSPoint><PName>п2</PName>"
                        "</OMSPoint><!-- end --></OMSPoints></Cadastral_Block></Cadastral_Blocks></Region_Cadastr>";
    записать(xml);
    // The name goes to the first column and the class to the third, and the coordinates keep their
    // text. The comment between the two points takes no row, as "п2" follows directly in row 2.
    EXPECT_EQ(строка("ИДГеоОснова", 1).mid(0, 5), (QStringList{"п1", "", "к", "1.5", "2"}));
    EXPECT_EQ(строка("ИДГеоОснова", 2)[0], "п2");
    EXPECT_EQ(таблица("ИДГеоОснова").rows(), 4);  // the comment after the last point leaves an empty row
    // Without a certificate the points still come.
    EXPECT_EQ(строка("ИДДокументы", 1).join(""), "");
}

TEST_F(SourceDocument, PlanOfTerritorySample) {
    ТРЕБУЮТСЯ_ОБРАЗЦЫ();
    задать("ОМСXML", "1");
    записатьФайл("kpt10_cadastral_block.xml");
    const QStringList row = строка("ИДДокументы", 1);
    EXPECT_EQ(row[0], "Кадастровый план территории");
    EXPECT_TRUE(row[1].startsWith("№47/201/16-843634 от 22.11.2016, Филиал ")) << row[1].toStdString();
    EXPECT_TRUE(row[2].contains("<Date>2016-11-22</Date>"));
    EXPECT_TRUE(row[2].contains("<CodeDocument>558217000000</CodeDocument>"));
    EXPECT_TRUE(row[2].contains("&quot;") || row[2].contains("\"Федеральная"));
    XmlDocument check;
    // The fragment must be well-formed XML by itself, whichever way the quotes in it are written.
    EXPECT_TRUE(check.loadText(row[2]));
    EXPECT_TRUE(строка("ИДГеоОснова", 1)[0].startsWith("омс-325; 0; "));
    EXPECT_EQ(строка("ИДГеоОснова", 1).mid(3, 2), (QStringList{"6583568.02", "299788.04"}));
    EXPECT_EQ(таблица("ИДГеоОснова").rows(), 3);
    // The second time: one document row, the points appended again.
    записатьФайл("kpt10_cadastral_block.xml");
    EXPECT_EQ(таблица("ИДДокументы").rows(), 2);
    // Heading plus twice the two points of the sample.
    EXPECT_EQ(таблица("ИДГеоОснова").rows(), 5);
}

TEST_F(SourceDocument, InsertingARowRestoresTheSelection) {
    строки("ИДДокументы", {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}});
    TextGrid& t = таблица("ИДДокументы");
    // The selection is given backwards, from row 5 up to row 1 and from column 2 to 1. The new row
    // goes in at the upper edge, row 1, and the selection comes back in ascending order.
    t.row = 5;
    t.rowSel = 1;
    t.col = 2;
    t.colSel = 1;
    ВставитьБлокВТаблицу(m_env, t, элемент("ИДДокументы"));
    EXPECT_EQ(t.rows(), 7);
    EXPECT_EQ(t.text(1, 1), "");
    EXPECT_EQ(t.text(2, 1), "a");
    for (int r = 1; r < t.rows(); ++r)
        EXPECT_EQ(t.text(r, 0), QString::number(r));
    EXPECT_EQ(t.row, 1);
    EXPECT_EQ(t.rowSel, 5);
    EXPECT_EQ(t.col, 1);
    EXPECT_EQ(t.colSel, 2);
}

}  // namespace
