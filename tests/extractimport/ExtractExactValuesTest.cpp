// The values an extract brings, checked against the extract through the import command: the
// points of a specified parcel's parts in the columns of each generation's part table, the
// boundary table after the points were renumbered, the older attribute rules (previous numbers,
// the cadastral area), the parts' encumbrances, the permitted use of the older and second
// generations, and the parts table of a changed parcel.

#include <QRegularExpression>

#include <cmath>
#include <map>

#include "Extract2015Fixture.h"

#include "extractimport/generations/AreaTexts.h"
#include "extractimport/generations/OlderGenerationImport.h"

namespace {

namespace exact_values_test {

QString данные(const QString& имя) { return QStringLiteral(TESSERA_TEST_DATA_DIR "/import/") + имя; }

// The choice dialog's OK on the first parcel with all its parts.
std::function<void(ImportRun&)> первыйСЧастями() {
    return [](ImportRun& run) {
        ВыбратьОбъекты({0})(run);
        run.ИмпортРежимВыбора = 0;
    };
}

// An older extract (generation 04) of one parcel built from its rings: the points by their
// numbers in the extract, each ring in the file's order (closed by its first point), each side a
// border with its length and a description of its own ("сторона 1-2"), a part with its own ring.
struct КольцаВыписки {
    std::map<int, std::pair<double, double>> точки;
    // The contours, each its outer ring and its holes; one contour is the parcel's own
    // Entity_Spatial, more are Contours.
    QList<QList<QList<int>>> контуры;
    QList<int> часть;
};

QString сторона(int a, int b) { return QStringLiteral("сторона %1-%2").arg(std::min(a, b)).arg(std::max(a, b)); }

QString координаты(double v) { return QString::number(v, 'f', 2); }

// Each contour's sides are told apart by its number: a side two contours share is two sides.
QString сторона(int a, int b, int контур) { return сторона(a, b) + QStringLiteral(" (%1)").arg(контур); }

QString пространство(const КольцаВыписки& к, const QList<QList<int>>& кольца, int контур) {
    QString xml = QStringLiteral("<Entity_Spatial Ent_Sys=\"ID1\">");
    for (const QList<int>& кольцо : кольца) {
        xml += QStringLiteral("<Spatial_Element>");
        for (int i = 0; i <= кольцо.size(); ++i) {
            const int n = кольцо[i % кольцо.size()];
            xml += QStringLiteral("<Spelement_Unit Type_Unit=\"Точка\" Su_Nmb=\"%1\"><Ordinate X=\"%2\" Y=\"%3\" "
                                  "Ord_Nmb=\"%4\"/></Spelement_Unit>")
                       .arg(n)
                       .arg(координаты(к.точки.at(n).first), координаты(к.точки.at(n).second))
                       .arg(i + 1);
        }
        xml += QStringLiteral("</Spatial_Element>");
    }
    xml += QStringLiteral("<Borders>");
    for (int e = 0; e < кольца.size(); ++e) {
        const QList<int>& кольцо = кольца[e];
        for (int i = 0; i < кольцо.size(); ++i) {
            const int a = кольцо[i], b = кольцо[(i + 1) % кольцо.size()];
            const double length = std::hypot(к.точки.at(a).first - к.точки.at(b).first,
                                              к.точки.at(a).second - к.точки.at(b).second);
            xml += QStringLiteral("<Border Spatial=\"%1\" Point1=\"%2\" Point2=\"%3\"><Edge><Length>%4</Length>"
                                  "<Definition>%5</Definition></Edge></Border>")
                       .arg(e + 1)
                       .arg(a)
                       .arg(b)
                       .arg(координаты(length), сторона(a, b, контур));
        }
    }
    return xml + QStringLiteral("</Borders></Entity_Spatial>");
}

QByteArray выпискаИзКолец(const КольцаВыписки& к) {
    QString parcel;
    if (!к.часть.isEmpty())
        parcel += QStringLiteral("<SubParcels><SubParcel Number_PP=\"1\"><Areas><Area><AreaCode>009</AreaCode><Area>100"
                                 "</Area><Unit>055</Unit></Area></Areas>") +
                  пространство(к, {к.часть}, 0) + QStringLiteral("</SubParcel></SubParcels>");
    if (к.контуры.size() == 1) {
        parcel += пространство(к, к.контуры.front(), 1);
    } else {
        parcel += QStringLiteral("<Contours>");
        for (int c = 0; c < к.контуры.size(); ++c)
            parcel += QStringLiteral("<Contour Number_PP=\"%1\">").arg(c + 1) + пространство(к, к.контуры[c], c + 1) +
                      QStringLiteral("</Contour>");
        parcel += QStringLiteral("</Contours>");
    }
    return (QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Region_Cadastr_Vidimus_KV><eDocument CodeType=\"114\" "
                "Version=\"04\"><Sender Kod=\"77\" Name=\"Управление\" Date_Upload=\"2010-03-01\"/></eDocument>"
                "<Package><Federal><Cadastral_Regions><Cadastral_Region CadastralNumber=\"77\"><Cadastral_Districts>"
                "<Cadastral_District CadastralNumber=\"77:01\"><Cadastral_Blocks><Cadastral_Block "
                "CadastralNumber=\"77:01:0001001\"><Parcels><Parcel CadastralNumber=\"77:01:0001001:12\" Name=\"01\" "
                "State=\"06\"><Areas><Area><AreaCode>009</AreaCode><Area>1500</Area><Unit>055</Unit></Area></Areas>") +
            parcel +
            QStringLiteral("</Parcel></Parcels></Cadastral_Block></Cadastral_Blocks></Cadastral_District>"
                           "</Cadastral_Districts></Cadastral_Region></Cadastral_Regions></Federal></Package>"
                           "<Coord_Systems><Coord_System Name=\"МСК-77\" Cs_Id=\"ID1\"/></Coord_Systems>"
                           "</Region_Cadastr_Vidimus_KV>"))
        .toUtf8();
}

// The sides of the extract by their descriptions: the places of their two ends (in either
// order, "X Y") and their lengths.
// `контуры`: the rings of each contour in turn (0 stands for the part).
std::map<QString, std::pair<QStringList, QString>> стороныВыписки(const КольцаВыписки& к,
                                                                   const QList<QList<QList<int>>>& контуры,
                                                                   int первый) {
    std::map<QString, std::pair<QStringList, QString>> sides;
    for (int c = 0; c < контуры.size(); ++c)
    for (const QList<int>& кольцо : контуры[c]) {
        for (int i = 0; i < кольцо.size(); ++i) {
            const int a = кольцо[i], b = кольцо[(i + 1) % кольцо.size()];
            const auto& pa = к.точки.at(a);
            const auto& pb = к.точки.at(b);
            QStringList ends{координаты(pa.first) + u' ' + координаты(pa.second),
                             координаты(pb.first) + u' ' + координаты(pb.second)};
            ends.sort();
            sides[сторона(a, b, первый + c)] = {ends, координаты(std::hypot(pa.first - pb.first, pa.second - pb.second))};
        }
    }
    return sides;
}

}  // namespace exact_values_test

class ExtractExactValues : public Extract2015Fixture {
protected:
    ExtractExactValues() { m_importers.установить(ВидИзвлечения::Старое, &импортерВыписокСтарого()); }

    // A file imported into the first instance of a section; `части`: the chosen parcel with all
    // its parts, else without parts.
    ИтогИмпорта импортВ(const QString& раздел, const QString& путь, bool части = false) {
        вкладка(раздел);
        m_window.ответ = части ? exact_values_test::первыйСЧастями() : ВыбратьОбъекты({0});
        return импортФайла(путь);
    }
    ИтогИмпорта импортСтарого(const QString& раздел, bool части = false) {
        return импортВ(раздел, exact_values_test::данные("older_kv04_specified.xml"), части);
    }

    // The data rows of a table (cells from column 1 on).
    QList<QStringList> строкиТаблицы(const QString& key) {
        QList<QStringList> rows;
        for (int r = 1; r < таблица(key).rows(); ++r)
            rows << строка(key, r);
        return rows;
    }
    int графа(const QString& таблица, const QString& ключ) { return m_env.описания().НомерГрафы(таблица, ключ); }
};

// The points of a specified parcel's part straight into the part's points table: designation,
// X, Y, accuracy and fixing, in the columns of the generation's table, whichever coordinate
// columns the options name.
TEST_F(ExtractExactValues, PartPointsOfASpecifiedParcelInTheirColumns) {
    using namespace exact_values_test;
    struct Случай {
        int поколение;
        bool уточненные;
        QStringList первая;  // the part's first point row
    };
    const Случай случаи[] = {
        {8, false, {"21", "90.25", "210.00", "0.10", "626001000000"}},
        {8, true, {"21", "90.25", "210.00", "0.10", "626001000000"}},
        {6, true, {"21", "90.25", "210.00", "0.10", "626001000000"}},
        {5, false, {"21", "90.25", "210.00", "0.10", "626001000000"}},
    };
    for (const Случай& с : случаи) {
        SCOPED_TRACE(testing::Message() << "generation " << с.поколение << (с.уточненные ? " refined" : " existing"));
        поколение(с.поколение);
        m_run.Параметры.ИмпортУточненные = с.уточненные;
        ASSERT_EQ(импортСтарого("УточняемыеУчастки", true), ИтогИмпорта::Выполнен);
        // The part's points under the heading of its designation.
        QList<QStringList> строки = строкиТаблицы("УУГраницыЧасти");
        ASSERT_GE(строки.size(), 6);
        EXPECT_EQ(строки.takeFirst().value(0), "77:01:0001001:12/1");
        EXPECT_EQ(строки[0].mid(0, 5), с.первая);
        EXPECT_EQ(строки[1].mid(0, 5), (QStringList{"22", "90.25", "230.00", "0.20", "626002000000"}));
        EXPECT_EQ(строки[2].mid(0, 4), (QStringList{"23", "70.00", "230.00", "0.30"}));
    }
    // Generation 4 keeps existing and refined coordinates: the characteristic columns take the
    // points into the existing ones, with the decimal point and two decimals like every
    // coordinate of the plan (no trailing zero dropped).
    поколение(4);
    m_run.Параметры.ИмпортУточненные = false;
    ASSERT_EQ(импортСтарого("УточняемыеУчастки", true), ИтогИмпорта::Выполнен);
    TextGrid& часть = таблица("УУГраницыЧасти");
    ASSERT_GE(часть.rows(), 3);
    EXPECT_EQ(часть.text(2, 1), "21");
    EXPECT_EQ(часть.text(2, 2), "90.25");
    EXPECT_EQ(часть.text(2, 3), "210.00");
    EXPECT_EQ(часть.text(2, графа("УУГраницыЧасти", "УУГПримечание")), "626001000000");
    EXPECT_EQ(часть.text(2, графа("УУГраницыЧасти", "УУГСрКвадПогрешностьСущ")), "0.10");
}

// The registry's extract: every point of the parts keeps its coordinates and accuracy with both
// column options.
TEST_F(ExtractExactValues, PartPointsOfTheSampleExtract) {
    using namespace exact_values_test;
    ТРЕБУЮТСЯ_ОБРАЗЦЫ();
    for (bool уточненные : {false, true}) {
        SCOPED_TRACE(уточненные);
        поколение(8);
        m_run.Параметры.ИмпортУточненные = уточненные;
        ASSERT_EQ(импортВ("УточняемыеУчастки", папкаОбразцов() + "/kvzu07_parcel.xml", true), ИтогИмпорта::Выполнен);
        int точек = 0;
        for (const QStringList& r : строкиТаблицы("УУГраницыЧасти")) {
            if (r[0].isEmpty() || r[0].contains(u'/'))
                continue;
            ++точек;
            EXPECT_TRUE(r[1].startsWith("6581")) << r.join('|').toStdString();
            EXPECT_TRUE(r[2].startsWith("297")) << r.join('|').toStdString();
            EXPECT_EQ(r[3], "0.20") << r.join('|').toStdString();
        }
        // 58 points in five parts, each ring closed again.
        EXPECT_GE(точек, 58);
    }
    m_run.Параметры.ИмпортУточненные = false;
}

// "Нумеровать все" and the prefix give the points new designations after the sides were read:
// every side still joins its two points, by their new designations, with its own length and
// description.
TEST_F(ExtractExactValues, RenumberedPointsKeepTheirSides) {
    using namespace exact_values_test;
    struct Случай {
        const char* что;
        int нумерация;
        int префикс;
        QStringList обозначения;  // the parcel's points in the table's order
    };
    const Случай случаи[] = {
        {"numbered all", 2, 0, {"100", "101", "102", "103", "100"}},
        {"prefix on all", 0, 2, {"н1", "н2", "н3", "н4", "н1"}},
        {"numbered all with the prefix", 2, 1, {"н100", "н101", "н102", "н103", "н100"}},
        {"kept", 0, 0, {"1", "2", "3", "4", "1"}},
    };
    for (const Случай& с : случаи) {
        SCOPED_TRACE(с.что);
        поколение(8);
        m_run.Параметры.ИмпортНумерация = с.нумерация;
        m_run.Параметры.ИмпортПрефиксН = с.префикс;
        m_run.Параметры.ИмпортНачальныйНомер = 100;
        ASSERT_EQ(импортСтарого("ОбразуемыеУчастки"), ИтогИмпорта::Выполнен);
        QStringList точки;
        for (const QStringList& r : строкиТаблицы("ОУТочкиЗемУч"))
            if (!r[0].isEmpty())
                точки << r[0];
        ASSERT_EQ(точки, с.обозначения);
        const QList<QStringList> стороны = строкиТаблицы("ОУГраницыЗемУч");
        ASSERT_EQ(стороны.size(), 4);
        const QStringList длины{"60.00", "40.00", "60.00", "40.00"};
        const QStringList описания{"забор", "межа", "канава", "дорога"};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(стороны[i].mid(0, 4), (QStringList{точки[i], точки[i + 1], длины[i], описания[i]}));
        }
    }
    m_run.Параметры.ИмпортНумерация = 0;
    m_run.Параметры.ИмпортПрефиксН = 1;
    m_run.Параметры.ИмпортНачальныйНомер = 1;
}

// Numbered anew, a ring in either direction, from any start, two contours (one with a hole) and
// a part keep every side of the extract: the side of each description joins the points at the
// extract's two places, by their new designations, with the extract's length; each side once.
TEST_F(ExtractExactValues, RenumberedRingsKeepEverySideOfTheExtract) {
    using namespace exact_values_test;
    КольцаВыписки база;
    база.точки = {{1, {100, 200}}, {2, {100, 260}}, {3, {60, 260}}, {4, {60, 200}},
                  {5, {90, 210}},  {6, {90, 220}},  {7, {80, 220}}, {8, {80, 210}},
                  {9, {100, 300}}, {10, {60, 300}}, {11, {95, 205}}, {12, {95, 250}}, {13, {65, 250}}};
    struct Геометрия {
        const char* что;
        QList<QList<QList<int>>> контуры;
        QList<int> часть;
        int поколение = 8;
    };
    const Геометрия геометрии[] = {
        {"clockwise", {{{1, 2, 3, 4}}}, {}},
        {"reversed", {{{1, 4, 3, 2}}}, {}},
        {"rotated start", {{{3, 4, 1, 2}}}, {}},
        // The second contour shares the points 2 and 3 with the first.
        {"two contours and a hole", {{{1, 2, 3, 4}, {5, 8, 7, 6}}, {{2, 9, 10, 3}}}, {}},
        // The parts' sides have a table of their own up to generation 4.
        {"a part", {{{2, 3, 4, 1}}}, {11, 13, 12}, 4},
    };
    struct Нумерация {
        const char* что;
        int префикс;
        bool одинНомер;
    };
    const Нумерация нумерации[] = {
        {"from 100", 0, false},
        {"н on all points", 2, false},
        {"one number for coinciding points", 1, true},
    };
    for (const Геометрия& г : геометрии) {
        for (const Нумерация& н : нумерации) {
            SCOPED_TRACE(std::string(г.что) + ", " + н.что);
            КольцаВыписки к = база;
            к.контуры = г.контуры;
            к.часть = г.часть;
            поколение(г.поколение);
            m_run.Параметры.ИмпортНумерация = 2;
            m_run.Параметры.ИмпортПрефиксН = н.префикс;
            m_run.Параметры.ИмпортОдинНомер = н.одинНомер;
            m_run.Параметры.ИмпортНачальныйНомер = 100;
            вкладка("ОбразуемыеУчастки");
            m_window.ответ = к.часть.isEmpty() ? ВыбратьОбъекты({0}) : первыйСЧастями();
            ASSERT_EQ(импорт(выпискаИзКолец(к)), ИтогИмпорта::Выполнен);
            // The table's sides against the extract's.
            const auto сверить = [&](const QString& точкиТаблицы, const QString& стороныТаблицы,
                                     const QList<QList<QList<int>>>& контуры, int первый,
                                     std::map<QString, QString>& места) {
                SCOPED_TRACE(стороныТаблицы.toStdString());
                for (const QStringList& r : строкиТаблицы(точкиТаблицы)) {
                    if (r.value(1).isEmpty())
                        continue;
                    const QString место = r[1] + u' ' + r[2];
                    const auto [it, added] = места.emplace(r[0], место);
                    EXPECT_EQ(it->second, место) << "one designation at two places: " << r[0].toStdString();
                }
                auto ожидаемые = стороныВыписки(к, контуры, первый);
                const std::size_t всего = ожидаемые.size();
                std::size_t найдено = 0;
                for (const QStringList& r : строкиТаблицы(стороныТаблицы)) {
                    if (r.value(1).isEmpty())
                        continue;
                    const auto side = ожидаемые.find(r.value(3));
                    ASSERT_NE(side, ожидаемые.end()) << r.join('|').toStdString();
                    ASSERT_TRUE(места.count(r[0]) && места.count(r[1])) << r.join('|').toStdString();
                    QStringList ends{места[r[0]], места[r[1]]};
                    ends.sort();
                    EXPECT_EQ(ends, side->second.first) << r.join('|').toStdString();
                    EXPECT_EQ(r[2], side->second.second) << r.join('|').toStdString();
                    ожидаемые.erase(side);
                    ++найдено;
                }
                EXPECT_EQ(найдено, всего);
                // The numbering's own marks: the start number, the prefix on all points.
                for (const auto& [designation, place] : места) {
                    EXPECT_EQ(designation.startsWith(u'н'), н.префикс != 0) << designation.toStdString();
                    EXPECT_GE(designation.mid(н.префикс != 0 ? 1 : 0).toInt(), 100) << designation.toStdString();
                }
            };
            std::map<QString, QString> места, местаЧасти;
            сверить("ОУТочкиЗемУч", "ОУГраницыЗемУч", к.контуры, 1, места);
            // Coinciding points take one number under "Один номер...", their own ones otherwise.
            std::map<QString, int> назначений;
            for (const auto& [designation, place] : места)
                ++назначений[place];
            const bool повторы = std::any_of(назначений.begin(), назначений.end(),
                                             [](const auto& p) { return p.second > 1; });
            EXPECT_FALSE(н.одинНомер && повторы);
            if (!к.часть.isEmpty())
                сверить("ОУТочкиЧастиЗемУч", "ОУГраницыЧастиЗемУч", {{к.часть}}, 0, местаЧасти);
        }
    }
    m_run.Параметры = ПараметрыВставки{};
    m_run.Параметры.ИмпортНумерация = 0;
}

// The registry's extract numbered anew: its sides keep their points, lengths and neighbours.
TEST_F(ExtractExactValues, RenumberedSampleExtractKeepsItsSides) {
    ТРЕБУЮТСЯ_ОБРАЗЦЫ();
    поколение(8);
    m_run.Параметры.ИмпортНумерация = 2;
    ASSERT_EQ(импортВ("ОбразуемыеУчастки", папкаОбразцов() + "/kvzu07_parcel.xml"), ИтогИмпорта::Выполнен);
    m_run.Параметры.ИмпортНумерация = 0;
    QStringList точки;
    for (const QStringList& r : строкиТаблицы("ОУТочкиЗемУч"))
        if (!r[0].isEmpty())
            точки << r[0];
    // The extract's seventeen sides: sixteen along the ring, each with its length, and one of a
    // point with itself that names a neighbour only.
    int сторон = 0;
    int соседей = 0;
    for (const QStringList& r : строкиТаблицы("ОУГраницыЗемУч")) {
        ++сторон;
        EXPECT_TRUE(точки.contains(r[0]) && точки.contains(r[1])) << r.join('|').toStdString();
        EXPECT_EQ(r[2].isEmpty(), r[0] == r[1]) << r.join('|').toStdString();
        if (!r[4].isEmpty())
            ++соседей;
    }
    EXPECT_EQ(сторон, 17);
    EXPECT_EQ(точки.size(), 17) << "sixteen points and the closing row";
    EXPECT_GT(соседей, 0);
}

// The previous numbers joined by ", " and the cadastral area of a specified parcel from its
// area rule, at generations 4 and 8.
TEST_F(ExtractExactValues, OlderPreviousNumbersAndCadastralArea) {
    using namespace exact_values_test;
    for (int v : {4, 8}) {
        SCOPED_TRACE(v);
        поколение(v);
        ASSERT_EQ(импортСтарого("ОбразуемыеУчастки"), ИтогИмпорта::Выполнен);
        EXPECT_EQ(значение("ОУНомераЗемУч"), "77:01:0001001:11, 77:01:0001001:12");
        ASSERT_EQ(импортСтарого("УточняемыеУчастки"), ИтогИмпорта::Выполнен);
        EXPECT_EQ(значение("УУПлощадьКадастрЗемУ"), "1500 кв.м");
    }
}

// A part's encumbrance reaches the characteristic and XML columns of the generation's parts
// table; a part without one gets the default characteristic.
TEST_F(ExtractExactValues, PartEncumbranceFromGenerationFiveOn) {
    using namespace exact_values_test;
    for (int v : {5, 6, 8}) {
        SCOPED_TRACE(v);
        поколение(v);
        ASSERT_EQ(импортСтарого("УточняемыеУчастки", true), ИтогИмпорта::Выполнен);
        const int характеристика = графа("УУЧасти", "УУДХарактеристикаЧас");
        const int xml = графа("УУЧасти", "УУXML");
        ASSERT_GT(характеристика, 0);
        ASSERT_GT(xml, 0);
        TextGrid& части = таблица("УУЧасти");
        ASSERT_EQ(части.rows(), 2);
        EXPECT_EQ(части.text(1, 1), "77:01:0001001:12/1");
        EXPECT_EQ(части.text(1, 2), "400");
        EXPECT_EQ(части.text(1, 3), "7.00");
        EXPECT_TRUE(части.text(1, характеристика).contains("Охранная зона газопровода"))
            << части.text(1, характеристика).toStdString();
        EXPECT_TRUE(части.text(1, xml).startsWith("<Encumbrance><Name>Охранная зона газопровода</Name>"))
            << части.text(1, xml).toStdString();
    }
}

// The registry's extract at generation 8: each of its five parts with its encumbrance.
TEST_F(ExtractExactValues, PartEncumbrancesOfTheSampleExtract) {
    ТРЕБУЮТСЯ_ОБРАЗЦЫ();
    поколение(8);
    ASSERT_EQ(импортВ("ОбразуемыеУчастки", папкаОбразцов() + "/kvzu07_parcel.xml", true), ИтогИмпорта::Выполнен);
    const int xml = графа("ОУСведенияОЧастях", "ОУXML");
    const int характеристика = графа("ОУСведенияОЧастях", "ОУХарЧасти");
    const QList<QStringList> части = строкиТаблицы("ОУСведенияОЧастях");
    ASSERT_EQ(части.size(), 5);
    // Each with its own type; the third names its restriction.
    for (const QStringList& r : части) {
        EXPECT_FALSE(r[характеристика - 1].isEmpty()) << r.join('|').toStdString();
        EXPECT_TRUE(r[xml - 1].startsWith("<Encumbrance>") && r[xml - 1].contains("<Type>0220"))
            << r.join('|').toStdString();
    }
    EXPECT_TRUE(части[2][xml - 1].contains("<Type>022004000000</Type>"));
    EXPECT_TRUE(части[2][характеристика - 1].contains("Особый режим использования земли. Охранная зона"));
}

// The permitted use of an older extract: the kind by its classifier and the document; a value
// the engineer typed in a field the extract has no value for stays when he keeps his data.
TEST_F(ExtractExactValues, OlderPermittedUseKindAndDocument) {
    using namespace exact_values_test;
    for (int v : {6, 8}) {
        SCOPED_TRACE(v);
        поколение(v);
        вкладка("ОбразуемыеУчастки");
        задать("ОУВидИспользованияВидНовый", "набранное");
        задать("ОУВидИспользованияВидДок", "прежний документ");
        m_window.заполнен = true;
        m_prompter.answer(Answer::No);
        ASSERT_EQ(импортСтарого("ОбразуемыеУчастки"), ИтогИмпорта::Выполнен);
        m_window.заполнен = false;
        EXPECT_EQ(значение("ОУВидИспользованияВид"), ТекстКлассификатора("141001000000", "dUtilizations"));
        EXPECT_FALSE(значение("ОУВидИспользованияВид").isEmpty());
        EXPECT_EQ(значение("ОУВидИспользованияВидДок"), "Для ИЖС");
        EXPECT_EQ(значение("ОУВидИспользованияВидНовый"), "набранное");
        if (v == 8) {
            EXPECT_EQ(значение("ОУВидИспользованияНовыйДАПр"), ТекстКлассификатора("2", "dPermittedType"));
        } else {
            EXPECT_EQ(значение("ОУВидИспользованияНовыйДА"), "0");
        }
    }
}

// A changed parcel: its parts table gets its parts only, not a row of the parcel itself, and
// the area cells carry no blanks.
TEST_F(ExtractExactValues, ChangedParcelGetsItsPartsOnly) {
    ТРЕБУЮТСЯ_ОБРАЗЦЫ();
    поколение(8);
    ASSERT_EQ(импортВ("ИзмененныеУчастки", папкаОбразцов() + "/kvzu07_parcel.xml", true), ИтогИмпорта::Выполнен);
    const QList<QStringList> части = строкиТаблицы("ИУСведенияОЧастях");
    ASSERT_EQ(части.size(), 5);
    for (int i = 0; i < части.size(); ++i) {
        EXPECT_EQ(части[i][0], "47:20:0835002:286/" + QString::number(i + 1));
        EXPECT_EQ(части[i][1], части[i][1].trimmed());
        EXPECT_EQ(части[i][2], части[i][2].trimmed());
    }
    EXPECT_EQ(части[0][1], "2241");
}

}  // namespace
