/*
 * Drives the three raster commands, which insert a picture, copy from another section and copy
 * from another plan's file, against a scripted main window. The commands are given only that
 * window; their questions, file choices and status texts go through the fixture's prompter,
 * chooser and status sink, so a test queues its answers before a call and reads the recorded texts
 * after it. Results land in a process-wide raster table, which the fixture empties around each
 * test, and a counter in the window shows whether the plan was marked as changed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>
#include <set>

#include "app/UserFolders.h"
#include "drawing/RasterCommands.h"
#include "model/SectionTable.h"
#include "platform/Paths.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "support/QtPrinters.h"

namespace {
namespace raster_commands_test {

const QString первоеПредупреждение = QStringLiteral(
    "В этом разделе нет таблиц с координатами точек, поэтому в растре нет необходимости. Выберите другой раздел и "
    "повторите операцию.");
const QString вопросОЗамене =
    QStringLiteral("В этом разделе уже существует растр. Удалить его и зарегистрировать новый растр?");
const QString пустойСписок = QStringLiteral(
    "В данном межевом плане нет зарегистрированных растров, которые можно было бы скопировать в этот раздел.");

// The main window as the commands see it: the selected tab, the plan's instances, the viewer
// that registers (or not) and the copy dialog that chooses (or not).
class ОкноРастров final : public СредаРастров {
public:
    QString ключ = QStringLiteral("ЧертежУчастков");
    QString подпись = QStringLiteral("Чертеж");
    // Count and existence are kept apart so that a test can set up an instance that is gone: a
    // section counted in число but without its pair in экземпляры.
    std::map<int, int> число{{РазделЧертежУчастков, 1}};
    std::set<std::pair<int, int>> экземпляры{{РазделЧертежУчастков, 1}};
    // The viewer: registers the raster it is given when set, else closes without.
    bool регистрировать = false;
    // Filled on each call of the viewer, registered or not, so an empty list proves that the
    // viewer was not opened.
    QStringList открытыеФайлы;
    // The dialog: the entry of this index, or a cancel.
    std::optional<int> выбор;
    std::vector<ПунктРастра> показанныеПункты;
    int отметок = 0;

    QString ключВкладки() const override { return ключ; }
    QString подписьВкладки() const override { return подпись; }
    int числоЭкземпляров(int s) const override { return число.contains(s) ? число.at(s) : 0; }
    bool экземплярЕсть(int s, int j) const override { return экземпляры.contains({s, j}); }
    void зарегистрироватьВПросмотре(int, int, const РастрРаздела& растр,
                                   const std::function<void(const РастрРаздела&)>& зарегистрирован) override {
        открытыеФайлы << растр.ФайлРастра;
        if (!регистрировать)
            return;
        // The record handed in is const, so the viewer completes a copy and reports it through the
        // callback before returning. If the callback is not called, the command takes the viewer
        // as closed without a result.
        РастрРаздела готовый = растр;
        готовый.Зарегистрирован = true;
        готовый.МаксX = 100;
        готовый.МаксY = 100;
        зарегистрирован(готовый);
    }
    std::optional<ПунктРастра> выбратьРастр(const std::vector<ПунктРастра>& пункты, const ТаблицаРастров&) override {
        // Kept before the cancel is looked at, so a test sees what was offered even when nothing
        // is chosen.
        показанныеПункты = пункты;
        if (!выбор)
            return std::nullopt;
        return пункты.at(static_cast<size_t>(*выбор));
    }
    void планИзменен() override { ++отметок; }
};

// A complete record whose ranges fit its size: X from 1 to 11 spans the height of 10, Y from 2 to
// 22 the width of 20. The file need not exist, as the record holds only its path.
РастрРаздела зарегистрированный(const QString& файл) {
    РастрРаздела р;
    р.ФайлРастра = файл;
    р.Зарегистрирован = true;
    р.ВысотаРастра = 10;
    р.ШиринаРастра = 20;
    р.МинX = 1;
    р.МаксX = 11;
    р.МинY = 2;
    р.МаксY = 22;
    return р;
}

class RasterCommands : public ::testing::Test {
protected:
    // The raster tables and remembered folders are global, so they are cleared here as well as in
    // TearDown, in case an earlier test left something. The data root points into the temporary
    // folder, so the default folders are looked for there.
    void SetUp() override {
        Paths::setDataRoot(m_root.path());
        РастрыРазделов().очистить();
        РастрыДругогоПлана().очистить();
        папкиПользователя() = {};
    }
    void TearDown() override {
        РастрыРазделов().очистить();
        РастрыДругогоПлана().очистить();
        папкиПользователя() = {};
    }
    // Writes a file under the temporary root, making its folders first, and returns the full path.
    // The check is an EXPECT because ASSERT cannot be used in a function that returns a value.
    QString файл(const QString& name, const QByteArray& bytes = "image") {
        const QString path = QDir(m_root.path()).filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(TextFile::writeBytes(path, bytes));
        return path;
    }

    // Declared first and so destroyed last, after the members that may still use the folder.
    QTemporaryDir m_root;
    TemporarySettings m_settings;
    ScriptedPrompter m_prompter;
    RecordingStatusSink m_status;
    ScriptedFileChooser m_files;
    ОкноРастров m_окно;
};

}  // namespace raster_commands_test
}  // namespace

using raster_commands_test::RasterCommands;

TEST_F(RasterCommands, ASectionWithoutCoordinatesIsRefusedByEveryCommand) {
    using namespace raster_commands_test;
    m_окно.ключ = "Содержание";
    m_окно.подпись = "Содержание";
    ВставитьРастр(m_окно);
    EXPECT_EQ(m_status.texts(), (QStringList{"Идет вставка растра...", "Растр не вставлен."}));
    ЗарегистрироватьРастр(m_окно);
    ПеренестиРастрИзФайла(m_окно);
    EXPECT_EQ(m_prompter.texts(), (QStringList{первоеПредупреждение, первоеПредупреждение, первоеПредупреждение}));
    EXPECT_EQ(m_prompter.shown()[0].icon, MessageIcon::Warning);
    // The section is checked before any file is asked for.
    EXPECT_TRUE(m_files.requests().isEmpty());
    EXPECT_EQ(m_окно.отметок, 0);
}

TEST_F(RasterCommands, ARegisteredRasterStaysUnlessANewOneIsRegistered) {
    using namespace raster_commands_test;
    const РастрРаздела прежний = зарегистрированный("/растры/старый.jpg");
    РастрыРазделов().записать(РазделЧертежУчастков, 1, прежний);

    // No: nothing asked further.
    m_prompter.answer(Answer::No);
    ВставитьРастр(m_окно);
    EXPECT_EQ(m_status.texts().last(), "Вставка растра отменена, оставлен прежний растр.");
    EXPECT_EQ(m_prompter.texts(), QStringList{вопросОЗамене});
    EXPECT_TRUE(m_files.requests().isEmpty());

    // Yes, then the file dialog cancelled.
    m_prompter.answer(Answer::Yes);
    m_files.cancel();
    ВставитьРастр(m_окно);
    EXPECT_EQ(m_status.texts().last(), "Растр не вставлен.");
    EXPECT_EQ(РастрыРазделов().запись(РазделЧертежУчастков, 1), прежний);

    // Yes, a file, and the viewer closed (or the registration cancelled) before it completed.
    const QString новый = файл("Растры/новый.jpg");
    m_prompter.answer(Answer::Yes);
    m_files.choose(новый);
    ВставитьРастр(m_окно);
    EXPECT_EQ(m_окно.открытыеФайлы, QStringList{новый});
    // This text differs from the one after a cancelled file dialog: here a file was chosen and the
    // viewer opened, but nothing was registered. The old record stays until a registration
    // succeeds.
    EXPECT_EQ(m_status.texts().last(), "Растр не был вставлен.");
    EXPECT_EQ(РастрыРазделов().запись(РазделЧертежУчастков, 1), прежний);
    EXPECT_EQ(m_окно.отметок, 0);

    // Registered in the viewer: the record replaced, the plan marked.
    m_окно.регистрировать = true;
    m_prompter.answer(Answer::Yes);
    m_files.choose(новый);
    ВставитьРастр(m_окно);
    EXPECT_EQ(m_status.texts().last(), "Готово.");
    const РастрРаздела& теперь = РастрыРазделов().запись(РазделЧертежУчастков, 1);
    EXPECT_EQ(теперь.ФайлРастра, новый);
    EXPECT_TRUE(теперь.Зарегистрирован);
    // One mark after four insertions: the three that kept the old raster left the plan unmarked.
    EXPECT_EQ(m_окно.отметок, 1);
}

TEST_F(RasterCommands, TheImageDialogItsFolderAndTheChecksOfTheChosenFile) {
    using namespace raster_commands_test;
    // No folder remembered: the program's "Растры", else the program folder.
    m_files.cancel();
    ВставитьРастр(m_окно);
    ASSERT_EQ(m_files.requests().size(), 1);
    EXPECT_EQ(m_files.requests()[0].title, "Вставить растр");
    EXPECT_EQ(m_files.requests()[0].folder, m_root.path());
    EXPECT_TRUE(m_files.requests()[0].filter.contains("(*.bmp *.jpg *.gif)")) << m_files.requests()[0].filter.toStdString();
    EXPECT_TRUE(m_status.texts().contains("Выберите файл растрового изображения."));
    QDir(m_root.path()).mkpath("Растры");
    m_files.cancel();
    ВставитьРастр(m_окно);
    EXPECT_EQ(m_files.requests()[1].folder, m_root.path() + "/Растры");

    struct Case {
        QString path;
        QString warning;
    };
    // The brackets are in the folder's name only and the file exists, so this path must pass where
    // the ones in cases fail.
    const QString folderWithBrackets = файл("Скан [2024]/план.jpg");
    // The name with ? belongs to no existing file either, so its warning shows that the characters
    // are checked before existence. A choice of blanks alone counts as no choice, but unlike a
    // cancel it brings a message.
    const Case cases[] = {
        {"   ", "Растр не был вставлен."},
        {m_root.path() + "/план?.jpg", "Обнаружен недопустимый символ в имени файла ?"},
        {m_root.path() + "/нет такого.jpg", "Файл не существует."},
        // A path written on Windows names no file here.
        {"C:\\Растры\\план.jpg", "Файл не существует."},
    };
    for (const Case& c : cases) {
        m_prompter.clear();
        m_files.choose(c.path);
        ВставитьРастр(m_окно);
        EXPECT_EQ(m_prompter.texts(), QStringList{c.warning}) << c.path.toStdString();
        EXPECT_EQ(m_status.texts().last(), "Растр не вставлен.") << c.path.toStdString();
    }
    EXPECT_TRUE(m_окно.открытыеФайлы.isEmpty());
    // The folder's own characters are no part of the check; the folder is remembered.
    m_files.choose(" " + folderWithBrackets + " ");
    ВставитьРастр(m_окно);
    EXPECT_EQ(m_окно.открытыеФайлы, QStringList{folderWithBrackets});
    // The folder is remembered even though the viewer registered nothing this time.
    EXPECT_EQ(папкиПользователя().ПапкаРастровПоследняя, m_root.path() + "/Скан [2024]");
    m_files.cancel();
    ВставитьРастр(m_окно);
    EXPECT_EQ(m_files.requests().last().folder, m_root.path() + "/Скан [2024]");
}

TEST_F(RasterCommands, CopyFromASectionListsTheRegisteredInstancesAndMarksThePlan) {
    using namespace raster_commands_test;
    ЗарегистрироватьРастр(m_окно);
    EXPECT_EQ(m_prompter.texts(), QStringList{пустойСписок});
    EXPECT_EQ(m_status.texts().last(), "Готово.");

    // The counts promise four instances but only three exist: the one of
    // РазделГеодезическиеПостроения is missing. The target is the single СхемаКПТ instance, the
    // source the second of ЧертежУчастков.
    m_окно.число = {{РазделЧертежУчастков, 2}, {РазделСхемаКПТ, 1}, {РазделГеодезическиеПостроения, 1}};
    m_окно.экземпляры = {{РазделЧертежУчастков, 1}, {РазделЧертежУчастков, 2}, {РазделСхемаКПТ, 1}};
    m_окно.ключ = "СхемаКПТ";
    m_окно.подпись = РазделЯрлык(РазделСхемаКПТ);
    const РастрРаздела второй = зарегистрированный("/растры/второй.jpg");
    РастрыРазделов().записать(РазделЧертежУчастков, 2, второй);
    // Not listed: an instance that is gone, a record that is not registered.
    РастрыРазделов().записать(РазделГеодезическиеПостроения, 1, зарегистрированный("/растры/удален.jpg"));
    РастрРаздела незарегистрированный = зарегистрированный("/растры/нет.jpg");
    незарегистрированный.Зарегистрирован = false;
    РастрыРазделов().записать(РазделЧертежУчастков, 1, незарегистрированный);

    m_prompter.clear();
    m_окно.выбор = std::nullopt;
    ЗарегистрироватьРастр(m_окно);
    // Three records are stored and one is offered: instance 2, with its number in brackets after
    // the section's label.
    ASSERT_EQ(m_окно.показанныеПункты.size(), 1u);
    EXPECT_EQ(m_окно.показанныеПункты[0].текст, РазделЯрлык(РазделЧертежУчастков) + " (2)");
    EXPECT_EQ(m_status.texts().last(), "Готово.");
    EXPECT_EQ(m_окно.отметок, 0);

    m_окно.выбор = 0;
    ЗарегистрироватьРастр(m_окно);
    EXPECT_EQ(РастрыРазделов().запись(РазделСхемаКПТ, 1), второй);
    EXPECT_EQ(m_окно.отметок, 1);
    EXPECT_EQ(m_status.texts().last(), "Растр зарегистрирован.");
    EXPECT_EQ(m_prompter.texts().last(), "Растр зарегистрирован в данном разделе.");
}

TEST_F(RasterCommands, CopyFromAnotherPlanReadsItsSectionsAndRastersWithProgress) {
    using namespace raster_commands_test;
    QDir(m_root.path()).mkpath("Растры");
    // 120 lines: the header, the section and raster records, then value lines.
    QStringList lines{"\"Тессера:МежевойПлан\",\"412\",\"1.0\"",
                      "\"Раздел\",\"ЧертежУчастков\",\"2\",\"1\",\"1\",\"0\"",
                      "\"Раздел\",\"НетТакого\",\"1\",\"1\"",
                      "\"Растр\",\"ЧертежУчастков\",\"2\",\"300\",\"400\",\"970\",\"1120\",\"1980\",\"2180\",\"1000\","
                      "\"2000\",\"60\",\"40\",\"1100\",\"2100\",\"260\",\"240\",\"план.jpg\"",
                      "\"Растр\",\"СхемаКПТ\",\"1\",\"1\",\"1\",\"0\",\"1\",\"0\",\"1\",\"0\",\"0\",\"0\",\"0\",\"1\","
                      "\"1\",\"1\",\"1\",\"без раздела.jpg\"",
                      "\"Растр\",\"ЧертежУчастков\",\"301\",\"1\",\"1\",\"0\",\"1\",\"0\",\"1\",\"0\",\"0\",\"0\",\"0\","
                      "\"1\",\"1\",\"1\",\"1\",\"далеко.jpg\""};
    // Six records plus 114 of these value lines make 120, the number the progress checks below
    // depend on.
    while (lines.size() < 120)
        lines << QStringLiteral("\"ЧертежУчастков\",\"1\",\"ЧУМасштаб\",\"500\"");
    // UTF-8 with LF line ends, as an editor elsewhere may leave it.
    const QString plan = файл("Планы/другой.vmr", lines.join("\n").toUtf8());
    m_files.choose(plan);
    m_окно.ключ = "СхемаКПТ";
    m_окно.подпись = РазделЯрлык(РазделСхемаКПТ);
    m_окно.выбор = 0;
    ПеренестиРастрИзФайла(m_окно);

    ASSERT_EQ(m_files.requests().size(), 1);
    EXPECT_EQ(m_files.requests()[0].title, "Открыть");
    EXPECT_EQ(m_files.requests()[0].folder, m_root.path() + "/Планы");
    EXPECT_EQ(папкиПользователя().ПапкаПланаПоследняя, m_root.path() + "/Планы");
    QStringList progress;
    for (const QString& text : m_status.texts())
        if (text.startsWith("Открытие файла: "))
            progress << text;
    // Forty texts for 120 lines make one for every three. Each step is worth 2% and one colon of
    // the 50 places, so the first text has 49 dots left and the last, at 80%, has 40 colons and 10
    // dots.
    ASSERT_EQ(progress.size(), 40);
    EXPECT_EQ(progress.first(), "Открытие файла: 2% :" + QString(49, '.'));
    EXPECT_EQ(progress.last(), "Открытие файла: 80% " + QString(40, ':') + QString(10, '.'));
    // Of the three raster records one is offered. The СхемаКПТ record has no section record in the
    // file, and instance 301 is not one its section has. The window itself knows only instance 1,
    // so the (2) must come from the plan file.
    ASSERT_EQ(m_окно.показанныеПункты.size(), 1u);
    EXPECT_EQ(m_окно.показанныеПункты[0].текст, РазделЯрлык(РазделЧертежУчастков) + " (2)");
    const РастрРаздела& copied = РастрыРазделов().запись(РазделСхемаКПТ, 1);
    EXPECT_TRUE(copied.Зарегистрирован);
    // The record names the bare file план.jpg, which is resolved against the program's Растры
    // folder. That file is not created here, so copying does not need it to exist.
    EXPECT_EQ(copied.ФайлРастра, m_root.path() + "/Растры/план.jpg");
    EXPECT_DOUBLE_EQ(copied.МинX, 970);
    EXPECT_DOUBLE_EQ(copied.МаксY, 2180);
    EXPECT_EQ(m_окно.отметок, 1);
    EXPECT_EQ(m_status.texts().last(), "Растр зарегистрирован.");
}

TEST_F(RasterCommands, AnotherPlanThatGivesNothingOrIsNoFile) {
    using namespace raster_commands_test;
    // A foreign file, an empty file: nothing to list.
    for (const QByteArray& bytes : {QByteArray("\x89PNG\r\n\x1a\n\0\0garbage", 18), QByteArray()}) {
        m_prompter.clear();
        // The foreign bytes are built with an explicit length, since they hold zero bytes at which
        // a plain string would end.
        m_files.choose(файл("чужой.vmr", bytes));
        ПеренестиРастрИзФайла(m_окно);
        EXPECT_EQ(m_prompter.texts(), QStringList{пустойСписок});
        EXPECT_TRUE(m_окно.показанныеПункты.empty());
        EXPECT_EQ(m_status.texts().last(), "Готово.");
    }
    m_prompter.clear();
    m_files.cancel();
    ПеренестиРастрИзФайла(m_окно);
    EXPECT_EQ(m_status.texts().last(), "Файл плана не выбран.");
    m_files.choose(m_root.path() + "/нет.vmr");
    ПеренестиРастрИзФайла(m_окно);
    m_files.choose("  ");
    ПеренестиРастрИзФайла(m_окно);
    // Only two messages for three runs: a cancelled dialog is told in the status alone, while a
    // path of blanks gets a message of its own.
    EXPECT_EQ(m_prompter.texts(), (QStringList{"Файл не найден.", "Файл не был выбран."}));
    EXPECT_EQ(m_окно.отметок, 0);
}

// Step 25 gives 50% and 25 colons; colons and dots together make 50 places.
TEST(RasterCommandTexts, TheProgressTextOfEachStep) {
    EXPECT_EQ(ТекстОткрытияФайла(0), "Открытие файла: 0% " + QString(50, '.'));
    EXPECT_EQ(ТекстОткрытияФайла(25), "Открытие файла: 50% " + QString(25, ':') + QString(25, '.'));
}
