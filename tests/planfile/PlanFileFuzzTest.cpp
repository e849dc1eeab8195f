#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <random>

#include "plan/FakePlanEnvironment.h"
#include "app/Globals.h"
#include "plan/PlanFileFormat.h"
#include "planfile/PlanReader.h"
#include "planfile/PlanWriter.h"
#include "platform/CodePage.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "support/QtPrinters.h"

namespace {

// A valid plan to start from: sections, a raster, values of every kind, cells.
QByteArray seedPlan() {
    FakePlanEnvironment env;
    PlanDocument& plan = env.план();
    env.добавитьЭкземпляр(РазделОбразуемыеУчастки, 1);
    env.добавитьЭкземпляр(РазделОбразуемыеУчастки, 2);
    plan.setValue(env.элемент("МПВерсияXML"), "Версия 08");
    plan.setValue(env.элемент("КИФИО"), "Иванов \"И.\"\r\nвторая");
    plan.setValue(env.элемент("КИДата"), "01.02.2023");
    plan.УстановитьТекстРасчета(env.элемент("ОУПлощадьРасчет", 2), "S = 10");
    TextGrid* grid = plan.grid(env.элемент("ОУТочкиЗемУч", 2));
    grid->setRows(6);
    for (int r = 1; r < 6; ++r)
        for (int c = 1; c < grid->cols(); ++c)
            grid->setText(r, c, QString::number(r * 100 + c));
    grid->setText(2, 4, "окружн.");
    grid->setText(3, 5, "красный");
    РастрРаздела raster;
    raster.ФайлРастра = "/x/скан.jpg";
    raster.ВысотаРастра = 10;
    raster.Зарегистрирован = true;
    env.растры().записать(РазделЧертежУчастков, 1, raster);
    return *CodePage::encode(ЗаписьПлана::ТекстПлана(env));
}

// One random change of the bytes of a plan file.
void mangle(QByteArray& bytes, std::mt19937& random) {
    auto pick = [&](qsizetype n) { return n <= 0 ? 0 : static_cast<qsizetype>(random() % static_cast<unsigned>(n)); };
    static const QList<QByteArray> pieces = {"\"",       "\"\"",         ",",          "\r\n",      "\r",
                                             "\n",       "\0",           "-1",         "301",       "0",
                                             "99999",    "2147483648",   "\"Раздел\"", "\"Растр\"", "<ENTER>",
                                             "\xFF\xFE", "ОУТочкиЗемУч", "1e308",      "nan",       "Версия 2017"};
    switch (random() % 7) {
    case 0:  // a byte flipped
        if (!bytes.isEmpty())
            bytes[pick(bytes.size())] = static_cast<char>(random() & 0xFF);
        break;
    case 1:  // the file cut short
        bytes.truncate(pick(bytes.size() + 1));
        break;
    case 2: {  // a piece inserted
        QByteArray piece = pieces[pick(pieces.size())];
        if (piece == "99999" || piece == "301" || piece == "-1")
            piece = QByteArray(piece);  // numbers land wherever the position falls
        bytes.insert(pick(bytes.size() + 1), piece);
        break;
    }
    case 3: {  // a run of bytes removed
        const qsizetype at = pick(bytes.size() + 1);
        bytes.remove(at, pick(40));
        break;
    }
    case 4: {  // a line repeated elsewhere
        const QList<QByteArray> lines = bytes.split('\n');
        if (!lines.isEmpty())
            bytes.insert(pick(bytes.size() + 1), lines[pick(lines.size())] + '\n');
        break;
    }
    case 5: {  // two lines swapped
        QList<QByteArray> lines = bytes.split('\n');
        if (lines.size() > 1)
            lines.swapItemsAt(pick(lines.size()), pick(lines.size()));
        bytes = lines.join('\n');
        break;
    }
    default: {  // the quotes of a line taken away
        QList<QByteArray> lines = bytes.split('\n');
        if (!lines.isEmpty())
            lines[pick(lines.size())].replace('"', "");
        bytes = lines.join('\n');
        break;
    }
    }
}

// The first line in which two plan files differ, for the failure message.
std::string firstDifference(const QByteArray& a, const QByteArray& b) {
    const QStringList la = CodePage::decode(a).split("\r\n");
    const QStringList lb = CodePage::decode(b).split("\r\n");
    for (qsizetype i = 0; i < std::max(la.size(), lb.size()); ++i)
        if (la.value(i) != lb.value(i))
            return "line " + std::to_string(i + 1) + ": " + la.value(i).toStdString() + "  <>  " + lb.value(i).toStdString();
    return {};
}

}  // namespace

// Mangled plan files never crash the reader; whatever it makes of them is a plan the
// writer saves and the reader reads back to the same file.
TEST(PlanFileFuzz, MangledFilesNeverCrashTheReader) {
    ScriptedPrompter prompter;
    RecordingStatusSink status;
    TemporarySettings settings;
    QTemporaryDir dir;
    const QByteArray seed = seedPlan();
    unsigned seedValue = 20240607;
    if (const QByteArray fromEnv = qgetenv("TESSERA_FUZZ_SEED"); !fromEnv.isEmpty())
        seedValue = fromEnv.toUInt();
    std::mt19937 random(seedValue);
    const QString path = dir.path() + "/испорченный.vmr";
    const QString saved = dir.path() + "/сохраненный.vmr";
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE("seed " + std::to_string(seedValue) + " round " + std::to_string(round));
        QByteArray bytes = seed;
        const int changes = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < changes; ++i)
            mangle(bytes, random);
        ASSERT_TRUE(TextFile::writeBytes(path, bytes));

        FakePlanEnvironment env;
        bool force = false;
        ЧтениеПлана::Открыть(env, path, force);
        EXPECT_FALSE(ИдетЗагрузка);
        EXPECT_FALSE(ИдетПерестройкаВкладок);
        // A file mangled past every plan line is refused and leaves nothing to save.
        if (status.currentStatus() == "Файл не открыт.")
            continue;
        // A file read in part says so, never "успешно".
        EXPECT_TRUE(status.currentStatus().startsWith("Файл успешно открыт.") ||
                    status.currentStatus().startsWith("Файл открыт с ошибками: "))
            << status.currentStatus().toStdString();
        // The tables hold no more rows than the file has lines (besides the blank row each
        // table is built with).
        const qsizetype lines = bytes.count('\n') + bytes.count('\r') + 1;
        qsizetype rows = 0;
        for (int n : env.план().gridElements())
            rows += std::max(0, env.план().grid(n)->rows() - 2);
        ASSERT_LE(rows, lines);

        // What was read is saved, and the saved file reads back to the same bytes.
        ASSERT_TRUE(ЗаписьПлана::Записать(env, saved));
        const QByteArray first = *TextFile::readBytes(saved);
        FakePlanEnvironment again;
        force = false;
        ЧтениеПлана::Открыть(again, saved, force);
        ASSERT_TRUE(ЗаписьПлана::Записать(again, saved));
        const QByteArray second = *TextFile::readBytes(saved);
        ASSERT_TRUE(second == first) << firstDifference(first, second) << "\nfrom\n"
                                     << CodePage::decode(bytes).toStdString();
        prompter.clear();
    }
}
