/*
 * Shows message boxes and input boxes and turns what the user did into an answer, a button's index
 * or a text. The two message calls meet in show(), which takes a fixed set of buttons from
 * buttonsOf() and maps the pressed one back through the same list; choose() builds its buttons
 * from the caller's list and answers with an index into it. Both fit a long text to the screen
 * after the buttons are added and before the box runs. The boxes are modal, so a call returns only
 * when its box is closed.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/widgets/DialogPrompter.h"

namespace {

// One standard button seen from three sides: the answer the caller gets, the value exec() returns
// for it, and the text it carries.
struct ButtonOf {
    Answer answer;
    QMessageBox::StandardButton button;
    const char16_t* text;
};

// The order of each list matters beyond looks: the first button is the default when the caller
// names none and the last resort for a closed box, and the caller's captions are matched to the
// buttons by position.
std::vector<ButtonOf> buttonsOf(MessageButtons buttons) {
    const ButtonOf ok{Answer::Ok, QMessageBox::Ok, u"ОК"};
    const ButtonOf cancel{Answer::Cancel, QMessageBox::Cancel, u"Отмена"};
    const ButtonOf yes{Answer::Yes, QMessageBox::Yes, u"Да"};
    const ButtonOf no{Answer::No, QMessageBox::No, u"Нет"};
    const ButtonOf retry{Answer::Retry, QMessageBox::Retry, u"Повтор"};
    const ButtonOf abort{Answer::Abort, QMessageBox::Abort, u"Прервать"};
    const ButtonOf ignore{Answer::Ignore, QMessageBox::Ignore, u"Пропустить"};
    switch (buttons) {
    case MessageButtons::Ok:
        return {ok};
    case MessageButtons::OkCancel:
        return {ok, cancel};
    case MessageButtons::YesNo:
        return {yes, no};
    case MessageButtons::YesNoCancel:
        return {yes, no, cancel};
    case MessageButtons::RetryCancel:
        return {retry, cancel};
    case MessageButtons::AbortRetryIgnore:
        return {abort, retry, ignore};
    }
    // Reached only by a value outside the enumerators: the box still gets a button to close it
    // with.
    return {ok};
}

QMessageBox::Icon iconOf(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Qt lays the buttons out by role in the order of the platform's style, so the order on the screen
// may differ from the caller's list.
QMessageBox::ButtonRole roleOf(ButtonRole role) {
    switch (role) {
    case ButtonRole::Accept:
        return QMessageBox::AcceptRole;
    case ButtonRole::Reject:
        return QMessageBox::RejectRole;
    case ButtonRole::Destructive:
        return QMessageBox::DestructiveRole;
    case ButtonRole::Action:
        return QMessageBox::ActionRole;
    }
    return QMessageBox::AcceptRole;
}

// A text taller than the screen leaves room for: shown in a scrolling area in the label's place,
// as wide as the box would wrap it, no taller than three fifths of the screen, so that the box
// with its title and buttons always stands whole on the screen and the list scrolls inside it. A
// box whose text fits is left as it is.
void keepWithinScreen(QMessageBox& box) {
    // The label is found by the object name Qt gives it inside the box. Where the label, the grid
    // or a screen is not found, the box stays as Qt made it.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const QWidget* over = box.parentWidget();
    const QScreen* screen = over && over->screen() ? over->screen() : QGuiApplication::primaryScreen();
    if (!label || !grid || !screen)
        return;
    const QRect available = screen->availableGeometry();
    // As the box wraps a long text: at half the screen's width, at most 500 pixels.
    const int width = std::min(available.width() / 2, 500);
    // With 1000 pixels of available height a text may take 600; the rest is left for the title,
    // the buttons and the margins.
    const int tallest = available.height() * 3 / 5;
    const QRect text = label->fontMetrics().boundingRect(QRect(0, 0, width, QWIDGETSIZE_MAX),
                                                         Qt::TextWordWrap | Qt::TextExpandTabs, box.text());
    if (text.height() <= tallest)
        return;
    // Neither this label nor the scrolling area gets a parent here: the area takes the label over
    // in setWidget(), and the grid gives the area to the box, which deletes both with itself.
    auto* whole = new QLabel(box.text());
    whole->setObjectName(QStringLiteral("tessera_msgbox_scrolled_label"));
    whole->setTextFormat(label->textFormat());
    whole->setWordWrap(true);
    whole->setTextInteractionFlags(label->textInteractionFlags() | Qt::TextSelectableByMouse);
    whole->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A little room between the lines' ends and the scroll bar.
    whole->setContentsMargins(0, 0, whole->fontMetrics().averageCharWidth(), 0);
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("tessera_msgbox_scroll"));
    area->setWidget(whole);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFixedHeight(tallest);
    // The width of the scroll bar and of the margin is added to that of the text, so the lines
    // keep the width they were measured at; with the horizontal bar off, a narrower area would cut
    // them.
    area->setMinimumWidth(width + whole->fontMetrics().averageCharWidth() +
                          area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area));
    int row = 0, column = 0, rows = 1, columns = 1;
    // The area goes into the very cell the label holds. The label stays in the grid, hidden, and
    // so takes no room, while the box still has it as the keeper of its text.
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
    label->hide();
    grid->addWidget(area, row, column, rows, columns);
}

}  // namespace

Answer DialogPrompter::message(const QString& text, MessageButtons buttons, MessageIcon icon, const QString& title,
                               std::optional<Answer> defaultAnswer) {
    return show(text, buttons, {}, icon, title, defaultAnswer);
}

Answer DialogPrompter::messageNamed(const QString& text, MessageButtons buttons, const QStringList& captions,
                                    MessageIcon icon, std::optional<Answer> defaultAnswer) {
    return show(text, buttons, captions, icon, {}, defaultAnswer);
}

Answer DialogPrompter::show(const QString& text, MessageButtons buttons, const QStringList& captions, MessageIcon icon,
                            const QString& title, std::optional<Answer> defaultAnswer) {
    QMessageBox box(iconOf(icon), title.isEmpty() ? m_defaultTitle : title, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const auto list = buttonsOf(buttons);
    // Captions go by position: for yes, no, cancel a list of two names the first two buttons, and
    // «Отмена» stays. An empty caption also keeps the standard text.
    for (qsizetype i = 0; i < qsizetype(list.size()); ++i) {
        const ButtonOf& b = list[size_t(i)];
        box.addButton(b.button);
        QAbstractButton* button = box.button(b.button);
        if (i < captions.size() && !captions[i].isEmpty()) {
            // A button named by the caller does something else than its standard one: the
            // standard picture ("Cancel"'s cross on a «Сохранить») would say otherwise.
            button->setText(captions[i]);
            button->setIcon(QIcon());
        } else {
            button->setText(QString::fromUtf16(b.text));
        }
        // The addresses can be compared because b refers to the list's own element, so the second
        // half holds for the first button alone. A default answer that is not in the set marks no
        // button here.
        if ((defaultAnswer && *defaultAnswer == b.answer) || (!defaultAnswer && &b == &list.front()))
            box.setDefaultButton(b.button);
    }
    keepWithinScreen(box);
    const int chosen = box.exec();
    for (const ButtonOf& b : list)
        if (chosen == b.button)
            return b.answer;
    // Closed with Esc or the window's close button: the Cancel (or No) button when there is one.
    for (Answer a : {Answer::Cancel, Answer::No})
        for (const ButtonOf& b : list)
            if (b.answer == a)
                return a;
    // Of the sets above, only the lone Ok and Abort, Retry, Ignore have neither Cancel nor No:
    // they give Ok and Abort.
    return list.front().answer;
}

int DialogPrompter::choose(const QString& text, const QList<NamedButton>& buttons, int defaultButton, int escapeButton,
                           MessageIcon icon, const QString& title) {
    QMessageBox box(iconOf(icon), title.isEmpty() ? m_defaultTitle : title, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QList<QAbstractButton*> added;
    for (const NamedButton& b : buttons)
        added.append(box.addButton(b.caption, roleOf(b.role)));
    // value() gives null for an index outside the list, so -1 means no button is set as the
    // default; the escape button below works the same way.
    if (auto* button = qobject_cast<QPushButton*>(added.value(defaultButton)))
        box.setDefaultButton(button);
    if (QAbstractButton* button = added.value(escapeButton))
        box.setEscapeButton(button);
    keepWithinScreen(box);
    box.exec();
    // For buttons with captions of their own exec() returns no usable number, so the pressed
    // button is looked up in the list. If it is not there, escapeButton is returned as it came,
    // even when it names no button.
    const qsizetype pressed = added.indexOf(box.clickedButton());
    return pressed >= 0 ? int(pressed) : escapeButton;
}

std::optional<QString> DialogPrompter::input(const QString& prompt, const QString& title, const QString& defaultText) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title.isEmpty() ? m_defaultTitle : title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(QStringLiteral("ОК"));
    dialog.setCancelButtonText(QStringLiteral("Отмена"));
    // A cancelled box gives no value, while an empty text accepted with «ОК» gives an empty
    // string: callers can tell them apart.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}
