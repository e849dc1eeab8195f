/*
 * Checks the command that has MapInfo save its front map window as a picture in the data folder
 * and writes the file's name into a field of the plan. The fixture points the data root at a
 * temporary directory, and вставить() runs the command on the fixture's plan. A test that creates
 * a ФальшиваяКарта has it answer in place of MapInfo. The tests follow the command's path: the
 * section's checks, the questions, attaching, saving, and then the field, the changed flag and the
 * messages.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "drawing/MapWindowPicture.h"
#include "plan/DescriptionEnvironment.h"
#include "plan/PlanFileState.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "support/PlanFixture.h"
#include "support/QtPrinters.h"

namespace {
namespace map_window_picture_test {

// MapInfo as the tests play it: attached or not, and it saves the window when told to.
class ФальшиваяКарта final : public ЭкспортерКарты {
public:
    ФальшиваяКарта() : m_installed(*this) {}
    // Installs this object as the exporter the command finds, so it has to be created before
    // вставить() is called.
    Service<ЭкспортерКарты>::Scope m_installed;
    Подключение подключение = Подключение::Есть;
    bool сохранять = true;
    QStringList операторы;
    // Counts attempts to attach, which lets a test prove that the command stopped before reaching
    // MapInfo.
    int подключений = 0;
    Подключение Подключиться() override {
        ++подключений;
        return подключение;
    }
    void Выполнить(const QString& оператор) override {
        операторы << оператор;
        // The statement is recorded either way; without the file, the command must report a
        // failure although attaching succeeded.
        if (!сохранять)
            return;
        // The path is the text between the first two quotes, so the quoted type after it is not
        // touched. A real file is written because both the command's success and the choice of the
        // next free name depend on it.
        const qsizetype start = оператор.indexOf(u'"') + 1;
        TextFile::writeBytes(оператор.mid(start, оператор.indexOf(u'"', start) - start), "picture");
    }
};

class MapWindowPicture : public PlanFixture<СредаОписаний> {
protected:
    void SetUp() override {
        Paths::setDataRoot(m_root.path());
        // The picture is written straight into this folder, so it has to exist first.
        QDir(m_root.path()).mkpath("Растры");
        m_plan.файл().TextFile = "План 1";
    }
    // The default key and caption together lead to the field КРЧертежУчастковЧертеж, which the
    // tests read. The callback counts how often the command asks for a refresh.
    void вставить(const QString& key = "ЧертежУчастков", const QString& caption = "Чертеж") {
        ВставитьКартинку(m_plan, key, caption, [this] { ++обновлений; });
    }

    QTemporaryDir m_root;
    int обновлений = 0;
};

const QString вопросИмпорта = QStringLiteral(
    "Импортировать изображение окна карты из MapInfo? (Сначала откройте MapInfo, активируйте окно карты, установите "
    "масштаб, выберите нужный фрагмент карты, придайте окну необходимые размеры, нажмите кнопку Да в этом окне. Тип "
    "картинки по умолчанию: JPEG, тип выбирается на вкладке Содержание.)");

}  // namespace map_window_picture_test
}  // namespace

using map_window_picture_test::MapWindowPicture;

TEST(MapWindowPictureNames, TypesAndFreeNames) {
    const std::pair<const char*, const char*> types[] = {{"png", "PNG"}, {"Bmp", "BMP"}, {"WMF", "WMF"},
                                                         {"GIF", "JPEG"}, {"", "JPEG"},  {"jpeg", "JPEG"}};
    // Case is ignored, and a value other than PNG, BMP or WMF, such as GIF or an empty text, falls
    // back to JPEG.
    for (const auto& [value, type] : types)
        EXPECT_EQ(ТипКартинки(QString::fromUtf8(value)), QString::fromUtf8(type)) << value;
    QTemporaryDir dir;
    // The plan's name is trimmed, and the space before the extension belongs to the name. That is
    // why the numbered name further down has two spaces before "(1)".
    EXPECT_EQ(СвободноеИмяКартинки(dir.path(), " План 1 ", "Чертеж", "JPEG"), dir.path() + "/План 1 Чертеж .jpeg");
    ASSERT_TRUE(TextFile::writeBytes(dir.path() + "/План 1 Чертеж .jpeg", "x"));
    EXPECT_EQ(СвободноеИмяКартинки(dir.path(), "План 1", "Чертеж", "JPEG"), dir.path() + "/План 1 Чертеж  (1).jpeg");
    // A plan given by its path contributes only the base name, without folder and extension.
    EXPECT_EQ(СвободноеИмяКартинки(dir.path(), "/дом/планы/План 1.vmr", "Чертеж*", "PNG"),
              dir.path() + "/План 1 Чертеж .png");
    // Forbidden characters of the caption go.
    EXPECT_EQ(СвободноеИмяКартинки(dir.path(), "План", "Схема: КПТ?", "BMP"), dir.path() + "/План Схема КПТ .bmp");
    // The type is put in capitals and the path is quoted as it is; the doubled backslashes are
    // only C++ escapes.
    EXPECT_EQ(ОператорСохраненияОкна("C:\\Растры\\a.png", "png"),
              "Save Window FrontWindow() As \"C:\\Растры\\a.png\" Type \"PNG\"");
}

TEST_F(MapWindowPicture, OnThisSystemTheCommandSaysMapInfoCannotBeReached) {
    using namespace map_window_picture_test;
    // No fake is installed here, so the command meets the system's own answer and must leave no
    // name, change or file behind.
    вставить();
    EXPECT_EQ(m_prompter.texts(), QStringList{"Импорт изображения окна карты из MapInfo невозможен: программа MapInfo в "
                                              "этой системе не работает."});
    EXPECT_EQ(m_status.texts(), QStringList{"Ошибка вставки изображения окна карты из MapInfo."});
    EXPECT_EQ(значение("КРЧертежУчастковЧертеж"), "");
    EXPECT_FALSE(m_plan.ПланИзменен());
    EXPECT_EQ(QDir(m_root.path() + "/Растры").entryList(QDir::Files), QStringList());
}

TEST_F(MapWindowPicture, TheChecksBeforeMapInfoIsAsked) {
    using namespace map_window_picture_test;
    ФальшиваяКарта карта;
    вставить("Содержание", "Содержание");
    // With the section removed, the second call gets past the first check and stops at the next
    // one. The section is put back below so that later calls reach the questions.
    убрать(РазделЧертежУчастков, 1);
    вставить();
    EXPECT_EQ(m_prompter.texts(),
              (QStringList{"В этот раздел невозможно вставить изображение (картинку) из MapInfo. Выберите любой "
                           "графический раздел и повторите операцию.",
                           "Этот раздел не был добавлен. Сначала добавьте раздел кнопкой \"Добавить раздел\" в панели "
                           "инструментов, после чего повторите операцию."}));
    добавить(РазделЧертежУчастков, 1);
    // A filled field and No: nothing changes, MapInfo is not asked.
    m_prompter.clear();
    задать("КРЧертежУчастковЧертеж", "старый.jpeg");
    // Cleared after filling the field, so that the check at the end of the test speaks of the
    // command alone.
    m_plan.УстановитьПланИзменен(false);
    m_prompter.answer(Answer::No);
    вставить();
    EXPECT_EQ(m_prompter.texts(), QStringList{"В этот раздел уже было вставлено изображение (картинка). Удалить ранее "
                                              "сохраненное изображение и импортировать другое изображение?"});
    // Answered No to the import question.
    m_prompter.answer(Answer::Yes);
    // Answers are used in the order given: Yes to replacing the picture, then No to importing.
    m_prompter.answer(Answer::No);
    вставить();
    EXPECT_EQ(m_prompter.texts().last(), map_window_picture_test::вопросИмпорта);
    EXPECT_EQ(карта.подключений, 0);
    // Agreeing to the replacement does not yet empty the field; the old name stays when the import
    // is then declined.
    EXPECT_EQ(значение("КРЧертежУчастковЧертеж"), "старый.jpeg");
    EXPECT_FALSE(m_plan.ПланИзменен());
}

TEST_F(MapWindowPicture, TheMapWindowIsSavedUnderAFreeNameAndTheFieldFilled) {
    using namespace map_window_picture_test;
    ФальшиваяКарта карта;
    // No answer is queued: the field is empty, so the replacement question is not asked, and the
    // import question lets the command go on by default.
    вставить();
    const QString первый = m_root.path() + "/Растры/План 1 Чертеж .jpeg";
    ASSERT_EQ(карта.операторы.size(), 1);
    EXPECT_EQ(карта.операторы[0], "Save Window FrontWindow() As \"" + первый + "\" Type \"JPEG\"");
    // The field holds the bare file name, while the statement above carries the full path.
    EXPECT_EQ(значение("КРЧертежУчастковЧертеж"), "План 1 Чертеж .jpeg");
    EXPECT_TRUE(m_plan.ПланИзменен());
    EXPECT_EQ(обновлений, 1);
    EXPECT_EQ(m_status.texts(), (QStringList{"Идет импорт изображения окна карты из MapInfo...",
                                             "Импорт изображения окна карты из MapInfo успешно завершен."}));
    EXPECT_TRUE(m_prompter.texts().last().startsWith("Изображение окна карты было успешно сохранено в файле: " + первый +
                                                     " . Это имя файла внесено"));

    // The second picture of the same tab, of type PNG from the contents' field.
    задать("КРТипКартинки", "png");
    m_prompter.answer(Answer::Yes);  // replace the picture
    вставить();
    EXPECT_EQ(значение("КРЧертежУчастковЧертеж"), "План 1 Чертеж .png");
    EXPECT_TRUE(карта.операторы.last().endsWith("Type \"PNG\""));
    m_prompter.answer(Answer::Yes);
    задать("КРТипКартинки", "JPEG");
    вставить();
    // Replacing the picture left the first file on disk, so "План 1 Чертеж .jpeg" is still taken
    // and the third picture gets the number 1.
    EXPECT_EQ(значение("КРЧертежУчастковЧертеж"), "План 1 Чертеж  (1).jpeg");
}

TEST_F(MapWindowPicture, NoMapInfoOrNoPictureSavedIsAFailure) {
    using namespace map_window_picture_test;
    ФальшиваяКарта карта;
    // Not running and failing to attach are separate outcomes, each with its own message. The
    // field stays empty after each failure, so no replacement question comes between the attempts.
    карта.подключение = ЭкспортерКарты::Подключение::НеЗапущена;
    вставить();
    EXPECT_TRUE(m_prompter.texts().last().startsWith("Программа MapInfo не открыта."));
    карта.подключение = ЭкспортерКарты::Подключение::Ошибка;
    вставить();
    EXPECT_EQ(m_prompter.texts().last(), "Произошла ошибка импорта.");
    // Attached, but nothing saved: no success and no name in the field.
    карта.подключение = ЭкспортерКарты::Подключение::Есть;
    карта.сохранять = false;
    вставить();
    EXPECT_EQ(m_prompter.texts().last(), "Произошла ошибка импорта.");
    EXPECT_EQ(m_status.texts().last(), "Ошибка вставки изображения окна карты из MapInfo.");
    EXPECT_EQ(значение("КРЧертежУчастковЧертеж"), "");
    EXPECT_FALSE(m_plan.ПланИзменен());
}
