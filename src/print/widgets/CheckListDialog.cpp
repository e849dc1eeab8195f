/*
 * Builds a fixed-size modal dialog around a paged list of check boxes and leaves the meaning of OK
 * to the derived class. The constructor creates the frame and buttons, and filling the list then
 * creates one box per item, resets the paging and sets the width. All boxes exist at once and
 * paging only shows, hides and moves them, so ticks survive a change of column. The box order
 * matches the item order, which is how ticks are read back and how the paging's indexes find their
 * boxes.
 */
#include <QCheckBox>
#include <QGroupBox>

#include <utility>
#include <QPushButton>

#include "print/widgets/CheckListDialog.h"

#include "app/ShellServices.h"
#include "model/XmlVersion.h"
#include "print/widgets/PrintDialogs.h"

namespace {

// Coordinates come in twips and are converted here. Auto-default is switched off so that a focused
// button does not take over Enter from OK; the object name is what `кнопка` searches by.
QPushButton* кнопкаСписка(QWidget* parent, const QString& text, const char* name, int left, int top, int width,
                          int height) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(ИзТвипов(left), ИзТвипов(top), ИзТвипов(width), ИзТвипов(height));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

CheckListDialog::CheckListDialog(const Размеры& размеры, const QString& заголовокРамки, QWidget* parent)
    : QDialog(parent), m_размеры(размеры) {
    setWindowTitle(QStringLiteral("Печатная форма"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    // The current size is kept in twips beside the pixel size, so that width and height can be
    // changed separately without converting back.
    m_widthTwips = размеры.ширинаДиалога;
    m_heightTwips = размеры.высотаДиалога;
    setFixedSize(ИзТвипов(m_widthTwips), ИзТвипов(m_heightTwips));

    m_frame = new QGroupBox(заголовокРамки, this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setGeometry(ИзТвипов(120), ИзТвипов(120), ИзТвипов(размеры.ширинаРамки), ИзТвипов(5775));

    m_back = кнопкаСписка(this, QStringLiteral("<"), "Cmd1_0", 120, 6000, 375, 375);
    auto* all = кнопкаСписка(this, QStringLiteral("+"), "Otmetit_1", 600, 6000, 375, 375);
    all->setToolTip(QStringLiteral("Отметить все"));
    auto* none = кнопкаСписка(this, QStringLiteral("--"), "Otmetit_0", 1080, 6000, 375, 375);
    none->setToolTip(QStringLiteral("Отметить все"));
    m_forward = кнопкаСписка(this, QStringLiteral(">"), "Cmd1_1", 2760, 6000, 375, 375);

    m_ok = кнопкаСписка(this, QStringLiteral("OK"), "OKButton", 120, 6480, размеры.ширинаКнопки, 315);
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_cancel = кнопкаСписка(this, QStringLiteral("Отмена"), "CancelButton", размеры.леваяОтмены, 6480,
                            размеры.ширинаКнопки, 315);
    m_help = кнопкаСписка(this, QStringLiteral("Помощь"), "HelpButton", размеры.леваяПомощи, 6480,
                          размеры.ширинаКнопки, 315);

    connect(m_back, &QPushButton::clicked, this, [this] {
        m_paging.Назад();
        показатьКолонку();
    });
    connect(m_forward, &QPushButton::clicked, this, [this] {
        m_paging.Вперед();
        показатьКолонку();
    });
    // Goes through the boxes themselves, not the visible column, so hidden items change too. The
    // lambda is copied into both connections and therefore may outlive the constructor.
    const auto tickAll = [this](bool on) {
        for (QCheckBox* box : std::as_const(m_boxes))
            box->setChecked(on);
    };
    connect(all, &QPushButton::clicked, this, [tickAll] { tickAll(true); });
    connect(none, &QPushButton::clicked, this, [tickAll] { tickAll(false); });
    // `подтвердить` is pure virtual and is reached only on a click, when the derived object is
    // complete. The dialog closes whatever it returns; false gives Rejected.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_confirmed = подтвердить();
        done(m_confirmed ? QDialog::Accepted : QDialog::Rejected);
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_confirmed = false;
        reject();
    });
    connect(m_help, &QPushButton::clicked, this, [] { ОткрытьРуководство(ВерсияXML(), QStringLiteral("Printing")); });
}

// May be called again: the old boxes are deleted and the paging starts from the first column.
// Boxes start hidden, and the final `показатьКолонку` places and shows those in view.
void CheckListDialog::ЗаполнитьСписок(const QList<ПунктОтметки>& пункты) {
    qDeleteAll(m_boxes);
    m_boxes.clear();
    m_items = пункты;
    for (const ПунктОтметки& п : пункты) {
        auto* box = new QCheckBox(п.подпись, m_frame);
        box->setToolTip(п.подпись);
        box->setChecked(п.отмечен);
        box->resize(ИзТвипов(m_размеры.ширинаПункта), ИзТвипов(375));
        box->hide();
        m_boxes.append(box);
    }
    m_paging = {};
    m_paging.количество = static_cast<int>(пункты.size());

    // The width follows the count: two columns from fifteen items on.
    const bool wide = пункты.size() >= ЛистаниеСписка::ВКолонке;
    const int frameWidth = wide ? m_размеры.рамкаШирокая : m_размеры.рамкаУзкая;
    m_widthTwips = wide ? m_размеры.диалогШирокий : m_размеры.диалогУзкий;
    m_frame->resize(ИзТвипов(frameWidth), m_frame->height());
    // Keeps the ">" button's right edge, 375 twips wide, on the frame's right edge: a frame of
    // 3735 puts it at 120 + 3735 - 375 = 3480, one of 5310 at 5055.
    m_forward->move(ИзТвипов(120 + frameWidth - 375), m_forward->y());
    setFixedSize(ИзТвипов(m_widthTwips), ИзТвипов(m_heightTwips));
    показатьКолонку();
}

// Works on a copy: `m_items` keeps the ticks it was filled with, and only the tick of each copied
// item is taken from its box.
QList<ПунктОтметки> CheckListDialog::пункты() const {
    QList<ПунктОтметки> result = m_items;
    for (int i = 0; i < result.size() && i < m_boxes.size(); ++i)
        result[i].отмечен = m_boxes[i]->isChecked();
    return result;
}

// Gives null when no button has that name, for example before a derived class has created its own.
QPushButton* CheckListDialog::кнопка(const QString& objectName) const {
    return findChild<QPushButton*>(objectName);
}

// Only the vertical position changes; the dialog's height is set separately by `УстановитьВысоту`.
void CheckListDialog::РасположитьКнопки(int top) {
    m_ok->move(m_ok->x(), ИзТвипов(top));
    m_cancel->move(m_cancel->x(), ИзТвипов(top));
    m_help->move(m_help->x(), ИзТвипов(top));
}

// The height is stored as well as applied, because a later `ЗаполнитьСписок` sets the size again
// from the stored value.
void CheckListDialog::УстановитьВысоту(int twips) {
    m_heightTwips = twips;
    setFixedSize(ИзТвипов(m_widthTwips), ИзТвипов(m_heightTwips));
}

// Everything is hidden first, so boxes of the previous view do not stay under the new ones.
void CheckListDialog::показатьКолонку() {
    for (QCheckBox* box : std::as_const(m_boxes))
        box->hide();
    const QList<int> shown = m_paging.Показанные();
    for (int j = 0; j < shown.size(); ++j) {
        QCheckBox* box = m_boxes[shown[j]];
        // `j` counts places in the view, while `shown[j]` is the item's index. With fifteen to a
        // column, place 17 falls in the second column at row 2, so its top is 2 * 360 + 300 = 1020
        // twips.
        const int row = j % ЛистаниеСписка::ВКолонке;
        const int left = j < ЛистаниеСписка::ВКолонке ? 240 : m_размеры.леваяВторой;
        // The boxes are placed in the frame at the dialog positions less the frame's (120
        // twips), and below the frame's caption, which the drawn layout kept on its edge.
        box->move(ИзТвипов(left - 120), ИзТвипов(row * 360 + 300));
        box->show();
    }
}
