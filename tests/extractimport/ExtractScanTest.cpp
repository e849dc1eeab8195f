/*
 * Checks how the bytes of an extract are scanned into an index of parcels, building geometry and
 * document-level elements, and how that index decides the kind of document. A source is made from
 * bytes or from a file; its scan holds flags, numbers and byte ranges, and the tests hand those
 * ranges back to the same source to get raw bytes or a small parsed document. Recognition works on
 * a finished scan, so its table test first requires a successful read. Input that cannot be read
 * still yields a source, whose scan carries an error with a reason.
 */
#include <QRandomGenerator>
#include <QStringEncoder>

#include "import/ImportFixture.h"
#include "SmallExtractText.h"

#include "extractimport/scan/ExtractRecognition.h"
#include "extractimport/scan/ExtractScan.h"
#include "xml/XmlNodes.h"

namespace {

// The caller owns the source and keeps it in a local while it uses the scan, because ranges only
// have meaning together with the source they came from.
std::unique_ptr<ИсточникИзвлечения> скан(const QByteArray& bytes) { return ИсточникИзвлечения::изБайт(bytes); }

const QByteArray& кпт = МалыйПланТерритории;

TEST(ExtractScan, ParcelsWithTheirOwnNumbersTestsAndRanges) {
    const auto s = скан(кпт);
    const СканИзвлечения& r = s->скан();
    ASSERT_TRUE(r.прочитан) << r.ошибка.message().toStdString();
    EXPECT_EQ(r.корень, "KPT");
    ASSERT_EQ(r.участки.size(), 4u);  // the prefixed one is no "Parcel"
    struct Case {
        const char* number;
        bool hasNumber, geometry, parts, partsCoords, composition, entries, ezp;
    };
    // Rows follow document order. The second and fourth parcels both have an empty number but
    // differ in hasNumber, so presence is kept apart from the text. The third has coordinates in
    // its parts and entries and still no geometry: that flag speaks of the parcel's own geometry
    // alone.
    const Case cases[] = {{"47:20:1:1", true, false, false, false, false, false, true},
                          {"", false, true, false, false, false, false, false},
                          {"47:20:1:3", true, false, true, true, true, true, true},
                          {"", true, true, false, false, false, false, false}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const ОбъектИзвлечения& p = r.участки[i];
        EXPECT_EQ(p.номер, QString::fromUtf8(cases[i].number));
        EXPECT_EQ(p.естьНомер, cases[i].hasNumber);
        EXPECT_EQ(p.геометрия, cases[i].geometry);
        EXPECT_EQ(p.естьЧасти, cases[i].parts);
        EXPECT_EQ(p.частиСКоординатами, cases[i].partsCoords);
        EXPECT_EQ(p.естьСоставЕЗП, cases[i].composition);
        EXPECT_EQ(p.записиСКоординатами, cases[i].entries);
        EXPECT_EQ(p.ЕЗП, cases[i].ezp);
        // The range reads back as the parcel element itself.
        const XmlDocument doc = s->прочитать(p.диапазон);
        ASSERT_TRUE(doc.isLoaded()) << doc.error().message().toStdString();
        EXPECT_EQ(nodeName(doc.documentElement()), "Parcel");
        // For the two parcels with an empty number both sides are empty, so this holds for them as
        // well.
        EXPECT_EQ(attributeText(doc.documentElement(), "CadastralNumber"), p.номер);
    }
    // Both ends of a range are exact: it starts at the "<" of the opening tag and ends just after
    // the closing tag, with no neighbouring bytes.
    EXPECT_TRUE(s->байты(r.участки[1].диапазон).startsWith("<Parcel><Name>01</Name>"));
    EXPECT_TRUE(s->байты(r.участки[1].диапазон).endsWith("</EntitySpatial></Parcel>"));
    // Document-level elements with their parents.
    ASSERT_EQ(r.документные.size(), 2u);
    // An element is recorded with its direct parent and one ancestor further up, so equal names in
    // different places of the document can be told apart.
    EXPECT_EQ(r.документные[0].имя, "OMSPoints");
    EXPECT_EQ(r.документные[0].родитель, "CadastralBlock");
    EXPECT_EQ(r.документные[0].предок, "CadastralBlocks");
    EXPECT_EQ(nodeText(s->прочитать(r.документные[1].диапазон).documentElement()), "1");
}

TEST(ExtractScan, VersionsBuildingsAndLowerCaseLists) {
    // The root and eDocument each have a version of their own, 08 and 07 here, and neither
    // overwrites the other. Recognition depends on that difference.
    auto s = скан(R"(<Region_Cadastr Version="08"><eDocument Version="07"/><Package/></Region_Cadastr>)");
    EXPECT_TRUE(s->скан().естьEDocument);
    EXPECT_EQ(s->скан().версияEDocument, "07");
    EXPECT_EQ(s->скан().версияКорня, "08");

    // One entry is made for each geometry element, not for each object: two spellings inside
    // Building and one inside Uncompleted give 3. Flat has no geometry and only raises its flag.
    s = скан(R"(<KPOKS><Realty><Flat/><Building CadastralNumber="1"><Entity_Spatial/><EntitySpatial/></Building>)"
             R"(<Uncompleted><EntitySpatial/></Uncompleted></Realty></KPOKS>)");
    EXPECT_TRUE(s->скан().естьПомещение);
    ASSERT_EQ(s->скан().элементыОКС.size(), 3u);
    EXPECT_EQ(s->скан().элементыОКС[1].номер, "1");
    // Uncompleted has no number, and the "1" of the Building before it must not carry over.
    EXPECT_EQ(s->скан().элементыОКС[2].номер, "");
    // An entry has two ranges: элемент covers the geometry alone, объект the whole building around
    // it.
    EXPECT_EQ(s->байты(s->скан().элементыОКС[1].элемент), "<EntitySpatial/>");
    EXPECT_TRUE(s->байты(s->скан().элементыОКС[0].объект).startsWith("<Building"));

    // In the lower-case format numbers are text of nested elements instead of attributes, and the
    // geometry lies several levels below its parcel. Both must still reach the entry of the
    // enclosing record.
    s = скан(R"(<extract_cadastral_plan_territory><land_record><object><common_data><cad_number>1:1</cad_number>)"
             R"(</common_data></object></land_record><forming_parcel><nominal_number>:ЗУ1</nominal_number>)"
             R"(<contours_location><contours><contour><entity_spatial/></contour></contours></contours_location>)"
             R"(</forming_parcel></extract_cadastral_plan_territory>)");
    ASSERT_EQ(s->скан().земельные.size(), 1u);
    EXPECT_EQ(s->скан().земельные[0].номер, "1:1");
    ASSERT_EQ(s->скан().образуемые.size(), 1u);
    EXPECT_EQ(s->скан().образуемые[0].номер, ":ЗУ1");
    EXPECT_TRUE(s->скан().образуемые[0].геометрия);
}

TEST(ExtractScan, BlockNumbersAndTheElementsOfBoundsAndZones) {
    // The three spellings of the block element fill three separate fields. Repeats and a
    // cadastral_number outside a cadastral_block are there to be passed over.
    const auto s = скан(R"(<r><Cadastral_Block CadastralNumber="1:1"/><CadastralBlock CadastralNumber="2:2"/>
<CadastralBlock CadastralNumber="3:3"/><x><cadastral_number>no</cadastral_number></x>
<cadastral_block><cadastral_number> 4:<b>4</b></cadastral_number></cadastral_block>
<cadastral_block><cadastral_number>5:5</cadastral_number></cadastral_block>
<subject_boundaries><subject_boundary_record/></subject_boundaries><coastline_boundaries/>
<zones_and_territories_boundaries><zones_and_territories_record/></zones_and_territories_boundaries></r>)");
    const СканИзвлечения& r = s->скан();
    ASSERT_TRUE(r.прочитан);
    EXPECT_EQ(r.номерКварталаСтарый, "1:1");
    // The first block wins: 3:3 comes later and does not replace 2:2.
    EXPECT_EQ(r.номерКвартала, "2:2");
    // The text is joined across the nested b element and its leading space is kept, so " 4:" and
    // "4" give " 4:4". The later 5:5 is ignored.
    EXPECT_EQ(r.номерКварталаСтрочный, " 4:4");
    QStringList names;
    for (const ЭлементДокумента& e : r.документные)
        names << e.имя;
    // Only the containers are listed, in document order; the records inside them get no entries of
    // their own and are reached by reading the container's range. The empty coastline_boundaries
    // is listed too.
    EXPECT_EQ(names, (QStringList{"subject_boundaries", "coastline_boundaries", "zones_and_territories_boundaries"}));
    EXPECT_TRUE(s->прочитать(r.документные.front().диапазон).documentElement().child("subject_boundary_record"));
}

TEST(ExtractScan, EncodingsAndByteOrderMarks) {
    QStringEncoder cp1251("windows-1251");
    // The declared encoding has to change together with the bytes. Cyrillic letters take one byte
    // in windows-1251 and two in UTF-8, so ranges counted in converted text would cut the file in
    // the wrong places.
    const QString text = QString::fromUtf8(кпт).replace("utf-8", "windows-1251").replace(">п<", ">пункт №1<");
    const QByteArray bytes = cp1251.encode(text);
    // Set if some character had no place in the encoding; the comparisons below would then be made
    // against altered text.
    ASSERT_FALSE(cp1251.hasError());
    const auto s = скан(bytes);
    ASSERT_TRUE(s->скан().прочитан) << s->скан().ошибка.message().toStdString();
    EXPECT_EQ(s->скан().участки.size(), 4u);
    // The range does not include the XML declaration, so the source has to apply the encoding of
    // the whole file when it reads a fragment.
    EXPECT_EQ(nodeText(s->прочитать(s->скан().документные[0].диапазон).documentElement()), "пункт №1");

    // A byte-order mark on disk: the ranges are those of the file.
    QTemporaryDir dir;
    const QString path = dir.path() + "/bom.xml";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The mark adds three bytes before the first tag. If the scan left them out of its counting
    // while the file's bytes kept them, each range would start three bytes early.
    file.write("\xEF\xBB\xBF" + кпт);
    // Closing flushes the data, which is then read again by path.
    file.close();
    const auto f = ИсточникИзвлечения::изФайла(path);
    ASSERT_TRUE(f->скан().прочитан);
    EXPECT_EQ(attributeText(f->прочитать(f->скан().участки[2].диапазон).documentElement(), "CadastralNumber"),
              "47:20:1:3");
}

TEST(ExtractScan, BadInputIsRefusedWithAPlace) {
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"not xml", "это не XML"},
        {"empty", ""},
        {"truncated", кпт.left(300)},
        {"two roots", "<a/><b/>"},
        {"entities", "<!DOCTYPE a [<!ENTITY e \"x\"><!ENTITY f \"&e;&e;&e;\">]><a>&f;</a>"},
        {"external entity", "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto s = скан(c.bytes);
        // Each case needs both the lowered flag and a reason to show the user. Documents that
        // declare and use entities are refused even when the expansion would be tiny, as with the
        // three copies of "x" here.
        EXPECT_FALSE(s->скан().прочитан);
        EXPECT_FALSE(s->скан().ошибка.reason.isEmpty());
    }
    const auto truncated = скан(кпт.left(300));
    EXPECT_GT(truncated->скан().ошибка.line, 0);
    // A file that cannot be opened gives a source too, not a null pointer, and its reason names
    // the path.
    const auto missing = ИсточникИзвлечения::изФайла("/nonexistent/файл.xml");
    EXPECT_FALSE(missing->скан().прочитан);
    EXPECT_TRUE(missing->скан().ошибка.reason.contains("/nonexistent/файл.xml"));
}

TEST(ExtractScan, MangledFilesNeverCrash) {
    // The fixed seed repeats the same damage on each run, so the round number printed with a
    // failure is enough to find it again.
    QRandomGenerator random(4748);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = кпт;
        const int changes = 1 + static_cast<int>(random.bounded(8));
        for (int k = 0; k < changes; ++k) {
            // The text cannot run out: eight removals of up to 19 bytes take at most 152, and the
            // plan is longer than the 300 bytes to which the truncated case above cuts it.
            const int at = static_cast<int>(random.bounded(bytes.size()));
            switch (random.bounded(3)) {
            case 0: bytes[at] = static_cast<char>(random.bounded(256)); break;
            case 1: bytes.remove(at, static_cast<int>(random.bounded(20))); break;
            // Inserts one of the five markup characters; indexes 0 to 4 stay clear of the
            // literal's closing zero.
            default: bytes.insert(at, "<&>\"'"[random.bounded(5)]); break;
            }
        }
        const auto s = скан(bytes);
        // Some damage leaves the document well formed, for example a changed letter in a text.
        // Either outcome is accepted, but a successful scan must give parcel ranges that parse on
        // their own.
        if (s->скан().прочитан) {
            for (const ОбъектИзвлечения& p : s->скан().участки) {
                const XmlDocument doc = s->прочитать(p.диапазон);
                EXPECT_TRUE(doc.isLoaded()) << round;
            }
        } else {
            EXPECT_FALSE(s->скан().ошибка.reason.isEmpty()) << round;
        }
    }
}

TEST(ExtractRecognition, Table) {
    struct Case {
        const char* xml;
        ВидИзвлечения kind;
        int mode;
        bool refused;
    };
    // Names are compared with case and prefix, so region_cadastr and ns:Region_Cadastr fall to the
    // 2015 kind. Versions are compared as exact text: '08' passes, ' 08' and '8' are refused. An
    // eDocument leads to the old kind, which has its own accepted version for each root: 07, 04
    // and 03. The mode follows the root: 0, 1 for KV and 2 for KP.
    const Case cases[] = {
        {"<Region_Cadastr Version='08'><eDocument Version='08'/></Region_Cadastr>", ВидИзвлечения::Старое, 0, true},
        {"<Region_Cadastr Version='08'/>", ВидИзвлечения::Второе, 0, false},
        {"<Region_Cadastr Version='07'/>", ВидИзвлечения::Старое, 0, true},
        {"<Region_Cadastr><eDocument Version='07'/></Region_Cadastr>", ВидИзвлечения::Старое, 0, false},
        {"<Region_Cadastr Version=' 08'/>", ВидИзвлечения::Старое, 0, true},
        {"<Region_Cadastr Version='8'/>", ВидИзвлечения::Старое, 0, true},
        {"<Region_Cadastr/>", ВидИзвлечения::Старое, 0, true},
        {"<Region_Cadastr_Vidimus_KV><eDocument Version='04'/></Region_Cadastr_Vidimus_KV>", ВидИзвлечения::Старое, 1,
         false},
        {"<Region_Cadastr_Vidimus_KV><eDocument Version='05'/></Region_Cadastr_Vidimus_KV>", ВидИзвлечения::Старое, 1,
         true},
        {"<Region_Cadastr_Vidimus_KV Version='05'/>", ВидИзвлечения::Второе, 1, false},
        {"<Region_Cadastr_Vidimus_KP><eDocument Version='03'/></Region_Cadastr_Vidimus_KP>", ВидИзвлечения::Старое, 2,
         false},
        {"<Region_Cadastr_Vidimus_KP Version='04'/>", ВидИзвлечения::Второе, 2, false},
        {"<region_cadastr Version='08'/>", ВидИзвлечения::Выписка2015, 0, false},
        {"<ns:Region_Cadastr xmlns:ns='u' Version='08'/>", ВидИзвлечения::Выписка2015, 0, false},
        {"<KPT/>", ВидИзвлечения::Выписка2015, 0, false},
        {"<kpt/>", ВидИзвлечения::Выписка2015, 0, false},
        {"<ns:KPT xmlns:ns='u'/>", ВидИзвлечения::Выписка2015, 0, false},
        {"<KVZU/>", ВидИзвлечения::Выписка2015, 0, false},
        {"<UkrainianCadastralExchangeFile/>", ВидИзвлечения::Украина, 0, false},
        {"<Ground_Rating/>", ВидИзвлечения::Стоимость, 0, false},
        {"<extract_about_zones/>", ВидИзвлечения::ЕГРН, 0, false},
        {"<KV_OKS/>", ВидИзвлечения::ОКС, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        const auto s = скан(QByteArray(c.xml));
        ASSERT_TRUE(s->скан().прочитан);
        const РаспознаниеИзвлечения r = РаспознатьИзвлечение(s->скан());
        // A refusal is told by a non-empty message. The kind and mode are compared for accepted
        // documents only, so the kind written in a refused row is not checked.
        EXPECT_EQ(r.отказ.isEmpty(), !c.refused);
        if (!c.refused) {
            EXPECT_EQ(r.вид, c.kind);
            EXPECT_EQ(r.режим, c.mode);
        } else {
            EXPECT_EQ(r.отказ, СообщениеВерсияСхемы);
        }
    }
}

}  // namespace
