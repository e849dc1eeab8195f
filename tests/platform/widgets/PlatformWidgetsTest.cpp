/*
 * Answers modal message, question and input boxes from inside their own blocking calls, then
 * compares what the boxes showed and what the calls returned. A handler is registered through a
 * driver before the prompter is called; it copies captions, icons and texts into the test's locals
 * and presses a button, and that press decides the returned value. The driver has to stay alive
 * during the call, and its handler writes to locals by reference. The remaining tests open no
 * modal box: they read a status panel, look up translated Qt texts, and inspect a file dialog that
 * is shown without being executed.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "platform/widgets/DialogPrompter.h"
#include "platform/widgets/QtTranslations.h"
#include "platform/widgets/StatusBarSink.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"

namespace {

// Runs `act` on the modal dialog as soon as it is shown, while the driver it gives lives.
[[nodiscard]] std::unique_ptr<modal::Driver> whenModalShown(std::function<void(QWidget*)> act) {
    // The callback is moved into the driver's handler, so whatever it captured by reference must
    // outlive the returned driver. Dropping the returned pointer would destroy the driver before
    // any dialog opens, hence the nodiscard on the function.
    auto driver = std::make_unique<modal::Driver>();
    driver->on<QWidget>([act = std::move(act)](QWidget& window) {
        act(&window);
        return true;
    });
    return driver;
}

// Matches the complete caption, including any mnemonic ampersand, and gives the first match, or
// null when no button has that text. A partial caption finds nothing: «Перезаписать» does not
// match «Перезаписать все».
QAbstractButton* buttonWithText(QWidget* dialog, const QString& text) {
    for (auto* button : dialog->findChildren<QAbstractButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

}  // namespace

TEST(DialogPrompter, ShowsTheTextWithRussianButtonsAndTheProgramTitle) {
    DialogPrompter dialogs(QStringLiteral("Тессера: Межевой план"));
    // Calls go through the interface, so any default arguments come from the declaration in
    // Prompter and not from the concrete class.
    Prompter& prompter = dialogs;
    QString title, text;
    QStringList buttons;
    auto driver = whenModalShown([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        // A failed ASSERT in here leaves only the lambda, not the test, and it compiles only
        // because the lambda returns void.
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        for (auto* b : box->buttons())
            buttons.append(b->text());
        // The click comes last because it ends the dialog; everything the test needs has been
        // copied out by then.
        buttonWithText(box, QStringLiteral("Нет"))->click();
    });
    Answer answer = prompter.message(QStringLiteral("Сохранить изменения?"), MessageButtons::YesNoCancel,
                                     MessageIcon::Question);
    EXPECT_EQ(answer, Answer::No);
    EXPECT_EQ(title, QStringLiteral("Тессера: Межевой план"));
    EXPECT_EQ(text, QStringLiteral("Сохранить изменения?"));
    // The order of buttons in a message box depends on the style's layout for the platform, so the
    // captions are sorted and compared with a list already in sorted order.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Да"), QStringLiteral("Нет"), QStringLiteral("Отмена")}));
}

TEST(DialogPrompter, EnterPressesTheDefaultButtonAndAnOwnTitleWins) {
    DialogPrompter dialogs(QStringLiteral("Тессера: Межевой план"));
    Prompter& prompter = dialogs;
    QString title;
    auto driver = whenModalShown([&](QWidget* dialog) {
        title = dialog->windowTitle();
        auto* box = qobject_cast<QMessageBox*>(dialog);
        // The default button is clicked directly, without a key event, so this checks which button
        // was made the default; the test with named buttons sends real Return and Escape keys.
        box->defaultButton()->click();
    });
    // The fourth argument has to replace the title given to the constructor, and the fifth names
    // the default. With No as the default, the click on the default button must come back as No.
    EXPECT_EQ(prompter.message("?", MessageButtons::YesNo, MessageIcon::Question, QStringLiteral("Внимание"), Answer::No),
              Answer::No);
    EXPECT_EQ(title, QStringLiteral("Внимание"));
}

// A question with the caller's own buttons: each button answers its index, Enter presses the
// default button, Esc answers the escape button.
TEST(DialogPrompter, AQuestionWithNamedButtonsAnswersTheIndexOfTheButtonPressed) {
    DialogPrompter dialogs(QStringLiteral("Тессера: Межевой план"));
    Prompter& prompter = dialogs;
    const QList<NamedButton> buttons{{QStringLiteral("Сохранить копию"), ButtonRole::Accept},
                                     {QStringLiteral("Перезаписать"), ButtonRole::Destructive},
                                     {QStringLiteral("Перезаписать все"), ButtonRole::Destructive}};
    // The rows separate the default from the answer. {"Enter", 1, 1} moves the default to index 1
    // and expects 1, so Enter follows the default; {"Esc", 2, 0} makes index 2 the default and
    // still expects 0, the escape index passed to choose().
    const struct {
        const char* press;  // a caption, "Enter" or "Esc"
        int defaultButton;
        int answer;
    } cases[] = {{"Сохранить копию", 0, 0}, {"Перезаписать", 0, 1}, {"Перезаписать все", 0, 2},
                 {"Enter", 0, 0},           {"Enter", 1, 1},        {"Esc", 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        QString title, text;
        QStringList shown;
        // Each pass makes its own driver, declared after the strings it writes to, so it is
        // destroyed before them and no handler is left over for the next pass.
        const auto driver = whenModalShown([&](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            for (auto* b : box->buttons())
                shown.append(b->text());
            const QString press = QString::fromUtf8(c.press);
            if (press == u"Enter")
                QTest::keyClick(box, Qt::Key_Return);
            else if (press == u"Esc")
                QTest::keyClick(box, Qt::Key_Escape);
            else
                QTest::mouseClick(buttonWithText(box, press), Qt::LeftButton);
        });
        // The final 0 is the escape button's index and stays the same for every row, while the
        // default index comes from the row.
        EXPECT_EQ(prompter.choose(QStringLiteral("Файл уже существует."), buttons, c.defaultButton, 0), c.answer);
        EXPECT_EQ(title, QStringLiteral("Тессера: Межевой план"));
        EXPECT_EQ(text, QStringLiteral("Файл уже существует."));
        // Sorting puts the shorter caption before the longer one that begins with it, so the
        // expected list differs in order from the list of buttons passed in.
        shown.sort();
        EXPECT_EQ(shown, (QStringList{QStringLiteral("Перезаписать"), QStringLiteral("Перезаписать все"),
                                      QStringLiteral("Сохранить копию")}));
    }
}

namespace {

// A desktop whose dialog buttons carry pictures (the Cancel button a red cross), for the
// scope of a test; the style in force comes back after it.
class PicturedButtonsStyle final : public QProxyStyle {
public:
    // The proxy takes ownership of the Fusion style it wraps. Naming a fixed base keeps the
    // drawing independent of the desktop the test runs on.
    PicturedButtonsStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // Only this hint is forced; every other one is passed on to the wrapped style. Dialog
        // button boxes consult it when deciding whether standard buttons get icons.
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

struct PicturedButtonsScope {
    // A member initializer runs before the constructor's body, so the name is read while the old
    // style still exists. QApplication deletes the style it owns when a new one is set, so a saved
    // pointer would dangle; the name is enough for the destructor to create an equivalent style.
    const QString previous = QApplication::style()->name();
    PicturedButtonsScope() { QApplication::setStyle(new PicturedButtonsStyle); }
    ~PicturedButtonsScope() { QApplication::setStyle(QStyleFactory::create(previous)); }
};

}  // namespace

// A standard button the caller names by what it does («Сохранить» on Cancel's place) shows no
// standard picture; a button that keeps its standard text keeps its picture.
TEST(DialogPrompter, ANamedButtonShowsNoStandardPicture) {
    // Declared first so that the style is in force before the box is built and is taken back only
    // after the driver and the prompter are gone.
    const PicturedButtonsScope pictures;
    DialogPrompter dialogs(QStringLiteral("Тессера: Межевой план"));
    Prompter& prompter = dialogs;
    bool named = false, standard = false, seen = false;
    auto driver = whenModalShown([&](QWidget* dialog) {
        seen = true;
        QAbstractButton* save = buttonWithText(dialog, QStringLiteral("Сохранить"));
        QAbstractButton* open = buttonWithText(dialog, QStringLiteral("Открыть протокол"));
        // A missing button makes this false too, so the check cannot pass merely because a caption
        // was not found.
        named = save && open && save->icon().isNull() && open->icon().isNull();
        QAbstractButton* no = buttonWithText(dialog, QStringLiteral("Нет"));
        // This is the control: the button without a name of its own must have an icon. Otherwise
        // the missing icons above would prove nothing, since a style without button pictures would
        // give the same result.
        standard = no && !no->icon().isNull();
        modal::screenshot(QStringLiteral("named-buttons"), dialog);
        QTest::mouseClick(save, Qt::LeftButton);
    });
    // The names go by position to Yes, No and Cancel. The empty second one leaves No with its
    // standard text, and the third puts «Сохранить» on Cancel, which is why clicking it must
    // return Answer::Cancel.
    EXPECT_EQ(prompter.messageNamed(QStringLiteral("Сформированы предупреждения."), MessageButtons::YesNoCancel,
                                    {QStringLiteral("Открыть протокол"), QString(), QStringLiteral("Сохранить")},
                                    MessageIcon::Question, Answer::Yes),
              Answer::Cancel);
    ASSERT_TRUE(seen);
    EXPECT_TRUE(named);
    EXPECT_TRUE(standard) << "the style gives the standard buttons their pictures";
}

// A list of remarks longer than the screen holds (the print's remarks for many neighbour rows),
// in a message and in a question with the caller's own buttons: the box stands whole within the
// screen, its buttons on it, the whole text in a scrolling area inside it that scrolls to its last
// line, and the button answers. A short text shows as before, without a scrolling area.
TEST(DialogPrompter, ALongListScrollsInsideABoxNoTallerThanTheScreen) {
    DialogPrompter dialogs(QStringLiteral("Тессера: Межевой план"));
    Prompter& prompter = dialogs;
    QStringList строки{QStringLiteral("При печати есть замечания:"), QString()};
    // The first arg() fills both places marked %1 and the second fills %2: for i = 1 the line
    // speaks of row 1, «н1» and «н101». With the heading and the blank line the joined text has 62
    // lines, before any wrapping.
    for (int i = 1; i <= 60; ++i)
        строки << QStringLiteral("Смежные участки, строка %1: в масштабе 1:500 подписи «н%1», «н%2» не поместились между "
                                 "другими, напечатаны одна поверх другой и не читаются; выберите масштаб крупнее.")
                      .arg(i)
                      .arg(i + 100);
    const QString длинный = строки.join(u'\n');
    // Two ways of asking times two texts give four boxes, so the short text guards against a
    // scrolling area appearing where none is needed.
    for (const bool свои : {false, true})
        for (const QString& текст : {длинный, QStringLiteral("Печатных документов сохранено: 1.")}) {
            SCOPED_TRACE(QStringLiteral("%1, %2 characters").arg(свои ? "named buttons" : "standard buttons").arg(текст.size()).toStdString());
            bool seen = false;
            auto driver = whenModalShown([&](QWidget* dialog) {
                seen = true;
                auto* box = qobject_cast<QMessageBox*>(dialog);
                ASSERT_NE(box, nullptr);
                // The box must still report the full text as its own, even when a label inside the
                // scrolling area displays it.
                EXPECT_EQ(box->text(), текст);
                const QRect screen = box->screen()->availableGeometry();
                // The frame includes the window's title bar, and the available geometry leaves out
                // areas such as a taskbar, so this is stricter than comparing the box's own height
                // with the full screen.
                EXPECT_LE(box->frameGeometry().height(), screen.height());
                auto* area = box->findChild<QScrollArea*>();
                if (текст == длинный) {
                    modal::screenshot(QStringLiteral("long-remarks-%1").arg(свои), dialog);
                    ASSERT_NE(area, nullptr) << "the long list scrolls";
                    auto* label = qobject_cast<QLabel*>(area->widget());
                    ASSERT_NE(label, nullptr);
                    EXPECT_EQ(label->text(), текст);
                    EXPECT_TRUE(area->isVisible());
                    // A maximum above zero means the label is taller than the viewport, so there
                    // is something to scroll.
                    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
                    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
                    // The visible region is clipped by the viewport and given in the label's own
                    // coordinates. QRect::bottom() is top + height - 1, so a label 900 pixels high
                    // is scrolled to its end when the region's bottom is 899.
                    const QRect last = label->visibleRegion().boundingRect();
                    EXPECT_EQ(last.bottom(), label->height() - 1) << "scrolled to the last line";
                } else {
                    EXPECT_EQ(area, nullptr);
                }
                for (QAbstractButton* button : box->buttons()) {
                    EXPECT_TRUE(button->isVisible()) << button->text().toStdString();
                    // A button's position is relative to its direct parent, which need not be the
                    // box, so it is mapped to the box before the rectangles are compared.
                    EXPECT_TRUE(box->rect().contains(QRect(button->mapTo(box, QPoint(0, 0)), button->size())))
                        << button->text().toStdString() << " inside the box";
                }
                QAbstractButton* ok = buttonWithText(dialog, свои ? QStringLiteral("Открыть документы") : QStringLiteral("ОК"));
                ASSERT_NE(ok, nullptr);
                ok->click();
            });
            if (свои)
                EXPECT_EQ(prompter.choose(текст, {{QStringLiteral("Открыть документы"), ButtonRole::Accept},
                                                  {QStringLiteral("Закрыть"), ButtonRole::Reject}},
                                          0, 1, MessageIcon::Information),
                          0);
            else
                EXPECT_EQ(prompter.message(текст, MessageButtons::Ok, MessageIcon::Information), Answer::Ok);
            // Expectations inside the handler count only if it ran, so this is checked for each
            // box.
            EXPECT_TRUE(seen);
        }
}

TEST(DialogPrompter, InputBoxGivesTheTextOrNothing) {
    DialogPrompter dialogs(QStringLiteral("Тессера: Межевой план"));
    Prompter& prompter = dialogs;
    auto driver = whenModalShown([](QWidget* dialog) {
        // The new text differs from the initial «План 1», so the result shows that the edited text
        // is returned and not the suggestion.
        dialog->findChild<QLineEdit*>()->setText(QStringLiteral("План 7"));
        buttonWithText(dialog, QStringLiteral("ОК"))->click();
    });
    EXPECT_EQ(prompter.input(QStringLiteral("Имя плана:"), {}, QStringLiteral("План 1")), std::optional<QString>("План 7"));
    // The assignment destroys the first driver once the second exists, so from here on only the
    // cancelling handler remains; no dialog is open in between.
    driver = whenModalShown([](QWidget* dialog) { buttonWithText(dialog, QStringLiteral("Отмена"))->click(); });
    // Cancelling gives no value at all, which keeps it distinct from accepting an empty text.
    EXPECT_EQ(prompter.input(QStringLiteral("Имя плана:")), std::nullopt);
}

TEST(StatusBarSink, TheFirstPanelShowsTheStatusTexts) {
    QStatusBar bar;
    StatusBarSink sink(&bar);
    sink.showStatus(QStringLiteral("Новый файл успешно создан."));
    EXPECT_EQ(sink.panel()->text(), QStringLiteral("Новый файл успешно создан."));
    EXPECT_EQ(sink.currentStatus(), QStringLiteral("Новый файл успешно создан."));
    // No expectation follows; the call only has to complete with a live bar and panel.
    sink.repaint();
}

// Qt's own texts (standard buttons, file dialogs) come in Russian once the translations are in.
TEST(QtTranslations, StandardTextsOfQtAreRussian) {
    ASSERT_TRUE(УстановитьПереводыQt(*QCoreApplication::instance()))
        << "qt6-translations-l10n (scripts/deps) provides qtbase_ru";
    // translate() returns the source text when it finds no translation, so a missing entry shows
    // up here as the English words. The context and source must match Qt's exactly, down to the
    // ampersand in "File &name:".
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Отмена");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), "&Имя файла:");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Перейти к:");
    // The kinds of files the file dialog's list shows, which Qt's translations lack.
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), "Папка");
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Drive"), "Диск");
}

// The file dialog the choosers show speaks Russian: its buttons and labels. With
// TESSERA_SCREENSHOT_DIR set, the dialog is saved there as a picture.
TEST(QtTranslations, TheFileDialogIsRussian) {
    ASSERT_TRUE(УстановитьПереводыQt(*QCoreApplication::instance()));
    QFileDialog dialog(nullptr, "Открыть", QDir::tempPath(), "Межевой план (*.vmr);;Все файлы (*.*)");
    // A native dialog would have no Qt buttons and labels among its children for the loops below
    // to read.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.resize(800, 500);
    // show() returns at once, unlike exec(), so no driver is needed; processing events then lets
    // the dialog settle before visibility is tested.
    dialog.show();
    QApplication::processEvents();
    QStringList texts;
    // Hidden children are skipped, since the user never sees their texts. Removing the mnemonic
    // marks makes captions comparable: an untranslated "File &name:" would be collected as "File
    // name:" and caught by the English list below.
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->text().isEmpty())
            texts << button->text().remove('&');
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            texts << label->text().remove('&');
    EXPECT_TRUE(texts.contains("Открыть")) << texts.join("|").toStdString();
    EXPECT_TRUE(texts.contains("Отмена")) << texts.join("|").toStdString();
    // The list's contains() compares whole entries, so "Open" is found only as a complete caption
    // and not as part of a longer text.
    for (const char* english : {"Open", "Cancel", "Look in:", "File name:", "Files of type:"})
        EXPECT_FALSE(texts.contains(QString::fromLatin1(english))) << english;
    if (const QString shots = qEnvironmentVariable("TESSERA_SCREENSHOT_DIR"); !shots.isEmpty()) {
        // save() does not create folders, so the path is made first; mkpath() also succeeds when
        // it already exists.
        QDir().mkpath(shots);
        EXPECT_TRUE(dialog.grab().save(shots + "/file-dialog.png"));
    }
}
