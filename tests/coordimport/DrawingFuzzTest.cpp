/*
 * Builds small well-formed MIF, MID and DXF files in memory, damages copies of them with a seeded
 * generator and feeds the results to the two drawing readers. Damage accumulates within a round,
 * but each round starts again from the intact bytes. What the readers return is not checked, so
 * refusing a file is acceptable; what counts is that they come back and that the points and
 * contour starts left in the run agree with each other.
 */
#include <gtest/gtest.h>

#include <QList>

#include <random>

#include "coordimport/CoordinateImportRun.h"
#include "coordimport/DxfReader.h"
#include "coordimport/MifReader.h"
#include "geometry/InsertOptions.h"
#include "platform/CodePage.h"
#include "support/QtPrinters.h"

namespace {
namespace drawing_fuzz_test {

// Each count matches the coordinates that follow it, so a mismatch can come only from the damage.
// Polygons repeat their first point as the last, and Multipoint puts two points on one line.
QByteArray мифИсходный() {
    return *CodePage::encode(QStringList{"Version 300", "Charset \"WindowsCyrillic\"", "Delimiter \",\"", "Columns 3",
                                         "  Имя Char(20)", "  Номер Integer", "  Прим Char(20)", "Data", "",
                                         "Region 2", "  4", "0 0", "0 10", "10 10", "0 0", "  3", "5 5", "6 6", "5 5",
                                         "Pline Multiple 2", "  2", "1 1", "2 2", "  3", "3 3", "4 4", "3 3",
                                         "Pline 3", "0 0", "1 0", "1 1", "Collection 2", "Region 1", "  3", "0 0",
                                         "1 1", "0 0", "Multipoint 2", "1 1 2 2", "Point 0 0", "Line 1 2 3 4",
                                         "Rect 0 0 5 5", "Ellipse 0 0 4 2", "Text", "\"т\"", "0 0 1 1", "Arc 0 0 1 1",
                                         "None"}
                                 .join("\r\n"));
}
// The first rows hold the awkward fields: a comma inside quotes, a quoted empty field and an empty
// last field.
QByteArray мидИсходный() {
    return *CodePage::encode(QStringList{"\"Иванов, И.И.\",1,\"\"", "a,2,b", "\",\",3,", "c,4,d", "e,5,f", "g,6,h",
                                         "i,7,j", "k,8,l", "m,9,n", "o,10,p", "q,11,r", "s,12,t"}
                                 .join("\r\n"));
}
// Group codes and values alternate line by line, so one dropped or doubled line shifts every pair
// after it.
QByteArray dxfИсходный() {
    QStringList lines{"  0", "SECTION", "  2", "ENTITIES"};
    lines << "  0" << "LWPOLYLINE" << "100" << "AcDbPolyline" << " 90" << "3" << " 70" << "     1";
    for (int i = 0; i < 3; ++i)
        lines << " 10" << QString::number(i) << " 20" << QString::number(i * 2);
    lines << "  0" << "POLYLINE" << " 10" << "0" << " 20" << "0";
    for (int i = 0; i < 3; ++i)
        lines << "  0" << "VERTEX" << " 10" << QString::number(i) << " 20" << "7";
    lines << "  0" << "SEQEND" << "  0" << "LINE" << " 10" << "1" << " 20" << "2" << " 11" << "3" << " 21" << "4";
    lines << "  0" << "CIRCLE" << " 10" << "5" << " 20" << "5" << " 40" << "1" << "  0" << "ENDSEC" << "  0" << "EOF";
    return (lines.join("\r\n") + "\r\n").toLatin1();
}

// One random change: cut the end, drop or double a line, flip bytes, or put a huge count in.
QByteArray испортить(QByteArray bytes, std::mt19937& random) {
    // A size of 0 is raised to 1, which avoids a division by zero and gives index 0.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(std::max(n, 1))); };
    // Splitting empty bytes still gives one empty line, so index 0 exists for the line changes
    // even after an earlier cut to nothing.
    QList<QByteArray> lines = bytes.split('\n');
    switch (pick(5)) {
    case 0:
        // Keeps 0 to size - 1 bytes, so a file that is not empty loses at least one.
        bytes.truncate(pick(static_cast<int>(bytes.size())));
        return bytes;
    case 1:
        lines.removeAt(pick(static_cast<int>(lines.size())));
        break;
    case 2: {
        const int i = pick(static_cast<int>(lines.size()));
        lines.insert(i, lines.at(i));
        break;
    }
    case 3:
        // Works on the bytes, not on the lines split earlier, hence the direct return: joining
        // those lines would undo the change.
        for (int k = 0; k < 4 && !bytes.isEmpty(); ++k)
            bytes[pick(static_cast<int>(bytes.size()))] = static_cast<char>(random());
        return bytes;
    default: {
        const int i = pick(static_cast<int>(lines.size()));
        // The entries end in "\r" because splitting at "\n" leaves it on each line. They include
        // the largest int, one past it and a negative count.
        static const char* huge[] = {"2000000000\r", "Region 2147483647\r", "Pline 1e300\r", "Pline Multiple 99999999999\r",
                                     "Collection 4000000000\r", "    -5\r", "  2147483648\r"};
        lines[i] = huge[pick(7)];
        break;
    }
    }
    return lines.join('\n');
}

}  // namespace drawing_fuzz_test

TEST(DrawingFuzz, MangledMifAndDxfFilesNeverBreakTheReaders) {
    using namespace drawing_fuzz_test;
    // The fixed seed makes a failure repeatable, but the rounds share one generator: a round gets
    // the same damage only if those before it have run.
    std::mt19937 random(20261214);
    const QByteArray mif = мифИсходный(), mid = мидИсходный(), dxf = dxfИсходный();
    ОтветыMIF answers;
    answers.ИмпортСтолбецОбозначений = "1";
    answers.ИмпортСтолбецКонтуров = "2";
    answers.ИмпортСтолбецПримечаний = "3";
    size_t points = 0;
    for (int round = 0; round < 400; ++round) {
        QByteArray badMif = mif, badMid = mid, badDxf = dxf;
        // One to three changes per file. Round 7, for example, makes two, with ИмпортОдинНомер
        // off, ИмпортБезСовпадающихТочек on and the MID data present.
        for (int k = 0; k <= round % 3; ++k) {
            badMif = испортить(badMif, random);
            badMid = испортить(badMid, random);
            badDxf = испортить(badDxf, random);
        }
        ПараметрыВставки options;
        options.ИмпортОдинНомер = round % 2 == 0;
        options.ИмпортБезСовпадающихТочек = round % 3 != 0;
        ОкноИмпортаТочек window;  // no dialog: the answers are given
        ПрогонИмпортаТочек mifRun(options, window);
        mifRun.Цель.Графы.ГрафаРадиуса = 5;
        const ФайлMIF file(badMif, round % 5 == 0 ? std::nullopt : std::optional<QByteArray>(badMid));
        // The result is dropped; the call exercises the column list on a damaged header.
        file.Столбцы();
        file.Прочитать(answers, mifRun);
        ПрогонИмпортаТочек dxfRun(options, window);
        ЧтениеDXF::ПрочитатьБайты(badDxf, dxfRun);
        // Whatever was read keeps the reader's contract: contour starts ascend within the points.
        for (const ПрогонИмпортаТочек* run : {&mifRun, &dxfRun}) {
            const МассивНачал& starts = run->Набор.НачалаКонтуров;
            EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end())) << round;
            if (!starts.empty()) {
                // Equality is allowed: a last contour may start just past the last point while it
                // has none.
                EXPECT_LE(starts.back(), static_cast<int>(run->Набор.ТочкиЧертежа.size())) << round;
            }
            // A huge count never made more points than the file has lines.
            EXPECT_LT(run->Набор.ТочкиЧертежа.size(), 200u) << round;
            points += run->Набор.ТочкиЧертежа.size();
        }
    }
    // The mangled files still gave points now and then.
    EXPECT_GT(points, 0u);
}

}  // namespace
