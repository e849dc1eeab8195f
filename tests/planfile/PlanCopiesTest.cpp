#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTime>

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/GostCrypto.h"
#include "platform/ScriptedPrompter.h"
#include "support/FileBytes.h"
#include "planfile/PlanCopies.h"
#include "support/QtPrinters.h"

namespace {

QByteArray copyFingerprintHex(const QByteArray& bytes) {
    ХешSha256 hash;
    hash.добавить(bytes.constData(), static_cast<size_t>(bytes.size()));
    return hash.итог().toHex();
}

}  // namespace

// Copy after copy of one plan: the newest few stay, and so does the first of this run of the
// program (the plan before it was first written over); the copies of another plan and files
// that only begin with the same name are left alone.
TEST(PlanCopies, KeptCopiesAreTheLastFewAndTheFirstOfTheRun) {
    QTemporaryDir dir;
    КопииПлана copies(dir.filePath("Резервные копии"));
    const QString folder = copies.папка();
    const QString path = dir.filePath("Объект.vmr");
    const QString other = dir.filePath("Объект 2.vmr");
    file_bytes::write(other, "другой");
    ASSERT_TRUE(copies.сохранитьКопию(other));
    const QString lookalike = folder + "/Объект заметки.vmr";
    file_bytes::write(lookalike, "не копия");
    const int saves = КопииПлана::kKeptCopies + 4;
    for (int i = 1; i <= saves; ++i) {
        file_bytes::write(path, QByteArray::number(i));
        ASSERT_TRUE(copies.сохранитьКопию(path));
    }
    QList<QByteArray> kept;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        if (name != QFileInfo(lookalike).fileName() && !name.startsWith("Объект 2 "))
            kept << file_bytes::read(folder + "/" + name);
    std::sort(kept.begin(), kept.end(), [](const QByteArray& a, const QByteArray& b) { return a.toInt() < b.toInt(); });
    QList<QByteArray> expected{"1"};
    for (int i = saves - КопииПлана::kKeptCopies + 1; i <= saves; ++i)
        expected << QByteArray::number(i);
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(file_bytes::read(lookalike), "не копия");
    EXPECT_EQ(QDir(folder).entryList({"Объект 2 *"}, QDir::Files).size(), 1);
}

// Two plans of one name in two folders keep their copies in one backup folder: the saves of
// one never remove the copy this run kept of the other.
TEST(PlanCopies, CopiesOfAPlanOfTheSameNameInAnotherFolderAreLeftAlone) {
    QTemporaryDir dir;
    КопииПлана copies(dir.filePath("Резервные копии"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("А")) && QDir().mkpath(dir.filePath("Б")));
    const QString first = dir.filePath("А/План.vmr");
    const QString second = dir.filePath("Б/План.vmr");
    file_bytes::write(first, "первый");
    const std::optional<QString> copy = copies.сохранитьКопию(first);
    ASSERT_TRUE(copy);
    for (int i = 1; i <= КопииПлана::kKeptCopies + 2; ++i) {
        file_bytes::write(second, QByteArray::number(i));
        ASSERT_TRUE(copies.сохранитьКопию(second));
    }
    EXPECT_EQ(file_bytes::read(*copy), "первый");
    EXPECT_EQ(QDir(copies.папка()).entryList(QDir::Files).size(), КопииПлана::kKeptCopies + 2);
}

// The marks of cut writes beside the copies (here of one line, as an older version wrote them):
// a marked copy is never removed as an old one, whether its mark names this plan (the plan
// before its cut write) or another plan of the same name (in another folder), which is still
// offered its copy though this run did not make it.
TEST(PlanCopies, AMarkedCopyIsNeverRemovedAsAnOldOne) {
    QTemporaryDir dir;
    КопииПлана copies(dir.filePath("Резервные копии"));
    const QString folder = copies.папка();
    ASSERT_TRUE(QDir().mkpath(folder) && QDir().mkpath(dir.filePath("А")) && QDir().mkpath(dir.filePath("Б")));
    const QString path = dir.filePath("А/План.vmr");
    const QString other = dir.filePath("Б/План.vmr");
    const QString own = folder + "/План 2020-01-01 00-00-01.vmr";
    const QString others = folder + "/План 2020-01-01 00-00-02.vmr";
    for (const auto& [copy, marked] : {std::pair{own, path}, std::pair{others, other}}) {
        file_bytes::write(copy, "копия");
        file_bytes::write(КопииПлана::метка(copy), marked.toUtf8());
        file_bytes::setModified(copy, QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    }
    for (int i = 1; i <= КопииПлана::kKeptCopies + 2; ++i) {
        file_bytes::write(path, QByteArray::number(i));
        ASSERT_TRUE(copies.сохранитьКопию(path));
    }
    EXPECT_EQ(file_bytes::read(own), "копия");
    EXPECT_EQ(file_bytes::read(КопииПлана::метка(own)), path.toUtf8());
    EXPECT_EQ(file_bytes::read(others), "копия");
    EXPECT_EQ(file_bytes::read(КопииПлана::метка(others)), other.toUtf8());
    // The unmarked copies still go: the first of the run and the newest few stay.
    EXPECT_EQ(QDir(folder).entryList({"План 2*.vmr"}, QDir::Files).size(), 2 + 1 + КопииПлана::kKeptCopies);
    EXPECT_EQ(copies.копияОборванногоПлана(other, false), std::optional<QString>(others));
    EXPECT_EQ(copies.копияОборванногоПлана(path, false), std::nullopt);
}

// A mark names the plan and the fingerprint of the bytes written over it: the plan is torn when
// it holds other bytes, whatever the times of the plan and the copy say; a plan that holds the
// bytes written, or the copy's own bytes, asks nothing. A mark of one line (an older version's)
// still offers its copy when the plan is older than the copy, as that version dated it.
TEST(PlanCopies, TheMarksFingerprintSaysWhetherThePlanIsTorn) {
    QTemporaryDir dir;
    КопииПлана copies(dir.filePath("Резервные копии"));
    ASSERT_TRUE(QDir().mkpath(copies.папка()));
    const QString path = dir.filePath("План.vmr");
    const QString copy = copies.папка() + "/План 2020-01-01 00-00-01.vmr";
    const QByteArray written = "новый план целиком";
    file_bytes::write(copy, "прежний план");
    const QByteArray key = QDir::cleanPath(QFileInfo(path).absoluteFilePath()).toUtf8();
    file_bytes::write(КопииПлана::метка(copy), key + "\n" + copyFingerprintHex(written) + "\n");
    const QDateTime copyTime = QDateTime::currentDateTime().addDays(-2);
    file_bytes::setModified(copy, copyTime);

    struct Case {
        const char* name;
        QByteArray plan;
        int planAge;  // days before the copy
        bool offered;
    };
    const Case cases[] = {
        {"torn, newer than the copy", "новый пл" "ан целиком и хвост прежнего", -1, true},
        {"torn, older than the copy", "новый пл", 1, true},
        {"whole", written, 1, false},
        {"the copy's bytes", "прежний план", -1, false},
    };
    for (const Case& c : cases) {
        file_bytes::write(path, c.plan);
        file_bytes::setModified(path, copyTime.addDays(-c.planAge));
        EXPECT_EQ(copies.копияОборванногоПлана(path, false).has_value(), c.offered) << c.name;
    }

    // The same copy under a mark of one line: the times decide.
    file_bytes::write(КопииПлана::метка(copy), key);
    file_bytes::write(path, "новый пл");
    file_bytes::setModified(path, copyTime.addDays(-1));
    EXPECT_EQ(copies.копияОборванногоПлана(path, false), std::optional<QString>(copy));
    file_bytes::setModified(path, copyTime.addDays(1));
    EXPECT_EQ(copies.копияОборванногоПлана(path, false), std::nullopt);
    EXPECT_EQ(copies.копияОборванногоПлана(path, true), std::optional<QString>(copy));

    // A whole write settles it: the mark goes.
    copies.уладить(path);
    EXPECT_FALSE(QFileInfo::exists(КопииПлана::метка(copy)));
    EXPECT_EQ(copies.копияОборванногоПлана(path, true), std::nullopt);
}

// The hash of the plan as the opening read it is made only for a plan a mark names, and the
// mark is judged by it: the bytes read, not the file as it lies after.
TEST(PlanCopies, TheReadingsHashIsAskedForOnlyByAMark) {
    QTemporaryDir dir;
    КопииПлана copies(dir.filePath("Резервные копии"));
    ASSERT_TRUE(QDir().mkpath(copies.папка()));
    const QString path = dir.filePath("План.vmr");
    const QByteArray written = "новый план целиком", old = "прежний план";
    // A save in place cut after its first bytes.
    const QByteArray cut = written.left(15) + old.mid(15);
    file_bytes::write(path, cut);
    int asked = 0;
    const auto reading = [&](const QByteArray& bytes) {
        return КопииПлана::Прочтение{false, true, [&asked, bytes] {
                                          ++asked;
                                          ХешSha256 hash;
                                          hash.добавить(bytes.constData(), static_cast<size_t>(bytes.size()));
                                          return hash.итог();
                                      }};
    };
    ScriptedPrompter prompter;
    QString taken;
    EXPECT_EQ(copies.предложитьКопию(path, reading(written), taken), КопииПлана::Ответ::НеСпрошено);
    EXPECT_EQ(asked, 0);

    const QString copy = copies.папка() + "/План 2020-01-01 00-00-01.vmr";
    file_bytes::write(copy, old);
    file_bytes::write(КопииПлана::метка(copy), КопииПлана::текстМетки(path, written));
    // Read whole (the file was cut only after): nothing is asked.
    EXPECT_EQ(copies.предложитьКопию(path, reading(written), taken), КопииПлана::Ответ::НеСпрошено);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join("|").toStdString();
    // Read cut: the copy is offered.
    EXPECT_EQ(copies.предложитьКопию(path, reading(cut), taken), КопииПлана::Ответ::Копия);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(taken, copy);
}

// A plan reached through a linked folder is the plan the link leads to: a mark written by a save
// through the link is offered when the plan is opened by its own folder, and the other way round;
// a plan of the same name in another folder is not.
TEST(PlanCopies, APlanReachedThroughALinkedFolderIsOfferedItsCopy) {
    QTemporaryDir dir;
    КопииПлана copies(dir.filePath("Резервные копии"));
    ASSERT_TRUE(QDir().mkpath(copies.папка()) && QDir().mkpath(dir.filePath("Работа")) &&
                QDir().mkpath(dir.filePath("Другая")));
    ASSERT_TRUE(QFile::link(dir.filePath("Работа"), dir.filePath("Ссылка")));
    const QString real = dir.filePath("Работа/План.vmr");
    const QString linked = dir.filePath("Ссылка/План.vmr");
    const QString elsewhere = dir.filePath("Другая/План.vmr");
    file_bytes::write(real, "начало нового, конец прежнего");
    file_bytes::write(elsewhere, "другой план");
    const QString copy = copies.папка() + "/План 2020-01-01 00-00-01.vmr";
    file_bytes::write(copy, "прежний план");
    for (const auto& [marked, opened] : {std::pair{linked, real}, std::pair{real, linked}}) {
        SCOPED_TRACE(marked.toStdString());
        file_bytes::write(КопииПлана::метка(copy), marked.toUtf8() + "\n" + copyFingerprintHex("новый план целиком") + "\n");
        EXPECT_EQ(copies.копияОборванногоПлана(opened, false), std::optional<QString>(copy));
        EXPECT_EQ(copies.копияОборванногоПлана(elsewhere, false), std::nullopt);
    }
    // A whole write through the link settles the mark written by the plan's own folder.
    copies.уладить(linked);
    EXPECT_FALSE(QFileInfo::exists(КопииПлана::метка(copy)));
}

// A write in place stopped at any byte (at the edge of a block, inside one, after the last byte
// before the plan takes its new size) over an old plan shorter, longer or as long, of other line
// ends, leaves a plan that the mark's blocks prove cut, also where the cut falls between two
// lines and the plan reads whole: the copy is the default answer, and taking it keeps the plan's
// bytes in the backup folder first. A plan that holds the bytes written, or still the copy's,
// asks nothing; a plan another program wrote after the cut is said to be one, keeping it the
// default, and the copy stays.
TEST(PlanCopies, TheMarksBlocksProveACutAndAnythingElseIsALaterWrite) {
    QTemporaryDir dir;
    КопииПлана copies(dir.filePath("Резервные копии"));
    const QString path = dir.filePath("План.vmr");
    const QString copy = copies.папка() + "/План 2020-01-01 00-00-01.vmr";
    const qsizetype block = КопииПлана::kBlock;
    const auto text = [](char letter, int lines, const char* end) {
        QByteArray bytes;
        for (int i = 1; i <= lines; ++i)
            bytes += "\"Строка\",\"" + QByteArray::number(i % 10) + "\",\"" + QByteArray(40, letter) + "\"" + end;
        return bytes;
    };
    const struct {
        const char* name;
        QByteArray old, written;
    } pairs[] = {
        {"longer, LF before", text('a', 300, "\n"), text('b', 400, "\r\n")},
        {"shorter", text('a', 400, "\r\n"), text('b', 250, "\r\n")},
        {"as long, lines of one length", text('a', 300, "\r\n"), text('b', 300, "\r\n")},
    };
    for (const auto& pair : pairs) {
        const qsizetype size = pair.written.size();
        const QList<qsizetype> cuts{0, 1, block - 1, block, block + 1, 2 * block, 2 * block + 7, 63 * 19, size - 1, size};
        for (const qsizetype cut : cuts) {
            SCOPED_TRACE(std::string(pair.name) + " cut at " + std::to_string(cut));
            QDir(copies.папка()).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(copies.папка()));
            const QByteArray plan = pair.written.left(cut) + pair.old.mid(cut);
            file_bytes::write(copy, pair.old);
            file_bytes::write(path, plan);
            file_bytes::write(КопииПлана::метка(copy), КопииПлана::текстМетки(path, pair.written));
            ScriptedPrompter prompter;
            QString taken;
            const bool copyTaken = copies.предложитьКопию(path, {}, taken) == КопииПлана::Ответ::Копия;
            if (plan == pair.written || plan == pair.old) {
                EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join("|").toStdString();
                continue;
            }
            ASSERT_EQ(prompter.texts().size(), 1);
            EXPECT_TRUE(prompter.texts().first().startsWith("План \"" + path + "\" оборван: "))
                << prompter.texts().first().toStdString();
            EXPECT_TRUE(copyTaken);
            EXPECT_EQ(taken, copy);
            EXPECT_EQ(file_bytes::read(path), plan);
            const QStringList aside = QDir(copies.папка()).entryList({"План * (файл плана).vmr"}, QDir::Files);
            ASSERT_EQ(aside.size(), 1);
            EXPECT_TRUE(prompter.texts().first().contains("под именем \"" + aside.first() + "\""))
                << prompter.texts().first().toStdString();
            EXPECT_EQ(file_bytes::read(copies.папка() + "/" + aside.first()), plan);
        }
        // Written again by another program after a cut: said so, the plan kept by default.
        SCOPED_TRACE(pair.name);
        file_bytes::write(path, text('c', 320, "\r\n"));
        ScriptedPrompter prompter;
        QString taken;
        EXPECT_EQ(copies.предложитьКопию(path, {}, taken), КопииПлана::Ответ::План);
        ASSERT_EQ(prompter.texts().size(), 1);
        EXPECT_TRUE(prompter.texts().first().startsWith("План \"" + path + "\" изменен после прерванного сохранения: "))
            << prompter.texts().first().toStdString();
        EXPECT_TRUE(taken.isEmpty());
        EXPECT_EQ(file_bytes::read(copy), pair.old);
    }
}
