#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <random>
#include <utility>
#include <vector>

#include "plan/PlanFileFormat.h"
#include "planfile/PlanFileLines.h"
#include "platform/CodePage.h"
#include "support/QtPrinters.h"

namespace {
namespace plan_line_selection_test {

using Отобранные = std::vector<std::pair<qsizetype, QString>>;

// The lines a full pass gives whose first item may be one of the words, with their numbers,
// and the number of lines.
std::pair<Отобранные, qsizetype> selectedByFullPass(const СтрокиФайлаПлана& file, const QStringList& words) {
    Отобранные lines;
    qsizetype number = 0;
    file.обойти([&](QStringView line) {
        for (const QString& word : words)
            if (МожетНачинатьсяС(line, word)) {
                lines.emplace_back(number, line.toString());
                break;
            }
        ++number;
        return true;
    });
    return {lines, number};
}

// Writes the bytes of a plan file over `path`.
bool writePlanBytes(const QString& path, const QByteArray& bytes) {
    QFile out(path);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

struct PieceSizeRestore {
    ~PieceSizeRestore() { СтрокиФайлаПлана::установитьРазмерКуска(1 << 20); }
};

}  // namespace plan_line_selection_test

// Whether a line's first item may be a word: only its first quoted item counts, and the word
// must be the whole item (a doubled quote after it continues the item).
TEST(PlanFileLineSelection, TheFirstItemMustBeTheWholeWord) {
    struct Case {
        const char16_t* line;
        bool begins;
    };
    for (const Case& c : {Case{u"\"Раздел\",\"ОУ\"", true}, Case{u"  \"Раздел\"", true}, Case{u"\"Раздел", true},
                          Case{u"\"Раздел\"", true}, Case{u"\"Разделы\",\"1\"", false}, Case{u"\"Раздел\"\"x\"", false},
                          Case{u"\"x\",\"Раздел\"", false}, Case{u"Раздел", false}, Case{u"", false},
                          Case{u"\"Разде\"", false}}) {
        SCOPED_TRACE(QString::fromUtf16(c.line).toStdString());
        EXPECT_EQ(МожетНачинатьсяС(QString::fromUtf16(c.line), u"Раздел"), c.begins);
    }
}

// The lines taken by their first word without decoding the others are those a full pass takes,
// with the same numbers, and the number of lines is the same: in the code page (every byte)
// and in UTF-8 (with and without its mark, a mark that starts a later line), every kind of line
// end, a last line without its end, in pieces of a few bytes and of a megabyte.
TEST(PlanFileLineSelection, TakesTheLinesAFullPassTakes) {
    using namespace plan_line_selection_test;
    PieceSizeRestore restore;
    QTemporaryDir dir;
    const QString path = dir.path() + "/План.vmr";
    const QStringList words{"Раздел", "Растр"};
    const QString sample = QStringLiteral(
        "\"Тессера\"\r\n\"Раздел\",\"ОУ\",\"2\"\r\n\"Растр\",\"ОУ\"\n\"Раздел\"\"\",\"x\"\r\"ОУ\",\"1\",\"Раздел\"\r\n"
        "\"Раздел\r\n\r\n\"Разделы\"\n\"Растр\"");
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += static_cast<char>(b);
    QList<QByteArray> files = {
        *CodePage::encode(sample),
        *CodePage::encode(sample) + everyByte + *CodePage::encode(QStringLiteral("\r\n\"Растр\",\"я\"")),
        sample.toUtf8(),
        QByteArray("\xEF\xBB\xBF") + sample.toUtf8(),
        QByteArray("\xEF\xBB\xBF\"Раздел\"\r\n\xEF\xBB\xBF\"Раздел\"\r\n"),
        QByteArray("\xEF\xBB\xBF"),
        QByteArray(),
        QByteArray("\r\n\r"),
    };
    std::mt19937 random(17);
    for (int i = 0; i < 40; ++i) {
        static const QList<QByteArray> pieces = {"\r", "\n", "\r\n", "\"", "\"\"", "a", "\xD0\xB9", "\xFF", "\x98",
                                                 *CodePage::encode(QStringLiteral("\"Раздел\"")),
                                                 QStringLiteral("\"Растр\"").toUtf8()};
        QByteArray bytes;
        const int length = static_cast<int>(random() % 30);
        for (int k = 0; k < length; ++k)
            bytes += pieces[static_cast<qsizetype>(random() % pieces.size())];
        files << bytes;
    }
    for (const QByteArray& bytes : files) {
        ASSERT_TRUE(writePlanBytes(path, bytes));
        for (qsizetype size : {1, 2, 3, 5, 1 << 20}) {
            SCOPED_TRACE(bytes.toHex().toStdString() + " in pieces of " + std::to_string(size));
            СтрокиФайлаПлана::установитьРазмерКуска(size);
            const СтрокиФайлаПлана file(path);
            const auto [expected, expectedCount] = selectedByFullPass(file, words);
            Отобранные taken;
            const qsizetype count = file.отобрать(words, [&](qsizetype number, QStringView line) {
                taken.emplace_back(number, line.toString());
            });
            EXPECT_EQ(count, expectedCount);
            EXPECT_EQ(taken, expected);
            if (&bytes == &files.front()) {
                EXPECT_EQ(taken.size(), 4u) << "the sample's two section lines, its raster line and its last line";
            }
        }
    }
}

// A long file of the code page, its letters in long runs and every other byte between them,
// decodes to the lines of the whole text decoded at once.
TEST(PlanFileLineSelection, ALongCodePageFileDecodesAsTheWholeText) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/План.vmr";
    QByteArray bytes;
    for (int round = 0; round < 40; ++round) {
        bytes += *CodePage::encode(QStringLiteral("\"ОбразуемыеУчастки\",\"1\",\"ОУТочкиЗемУч\",\"%1\",\"ОУТX\",\"50%1.37\"\r\n")
                                       .arg(round));
        for (int b = round; b < 256; b += 7)
            bytes += static_cast<char>(b);
        bytes += *CodePage::encode(QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ\r\n"));
    }
    ASSERT_TRUE(plan_line_selection_test::writePlanBytes(path, bytes));
    bool utf8 = true;
    const QString text = CodePage::decodeDetectingUtf8(bytes, &utf8);
    ASSERT_FALSE(utf8);
    QStringList expected;
    for (QStringView line : ФорматПлана::РазбитьНаСтроки(text))
        expected << line.toString();
    QStringList lines;
    const СтрокиФайлаПлана file(path);
    file.обойти([&](QStringView line) {
        lines << line.toString();
        return true;
    });
    EXPECT_EQ(lines, expected);
}

}  // namespace
