/*
 * Builds and runs a modal form that adds connections from one start point to the ticked end
 * points. The constructor finds the point table of the same instance and loads its labels into
 * m_точки, which also holds the ticks and the current page. The page and tick buttons change
 * m_точки and call показатьСтраницу(), which redraws the check boxes from it; a click on a box
 * writes back to it. The combo handlers remember the previous choice, so a cancelled request can
 * be undone. добавить() gathers the fields and passes them with m_точки to ДобавитьСоединения.
 */
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "drawing/widgets/ExtraConnectionsDialog.h"

#include "app/Globals.h"
#include "drawing/StyleCommands.h"
#include "drawing/widgets/StyleCombos.h"
#include "geometry/InsertOptions.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"

namespace {

// The first item whose text equals the text exactly, else the first item (`ВыбратьСтроку`).
void выбратьСтроку(QComboBox* combo, const QString& text) {
    // findText() gives -1 when nothing matches; the first item then stands in, so a default that
    // is missing from a filled list still leaves a valid choice.
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

QComboBox* комбоСтиля(QWidget* parent, const char* name, const QString& tooltip) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    // NoInsert keeps typed text out of the list. ВыбранаКомандаСтиля() knows the command item by
    // its last place, so an appended entry would be taken for the command.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // ЗаполнитьТипыЛиний() later replaces this size with that of the line pictures; the colour
    // combo keeps it.
    combo->setIconSize(QSize(32, 14));
    combo->setToolTip(tooltip);
    combo->setMinimumWidth(170);
    return combo;
}

QPushButton* кнопкаСоединений(QWidget* parent, const QString& text, const char* name, const QString& tooltip = {}) {
    auto* button = new QPushButton(text, parent);
    // UTF-8, because some names passed here are Cyrillic, such as Отметить_1, which Latin-1 can't
    // hold.
    button->setObjectName(QString::fromUtf8(name));
    // Buttons in a QDialog are auto-default, so the one with the focus would take Enter. With this
    // off, Enter stays with the button marked by setDefault().
    button->setAutoDefault(false);
    if (!tooltip.isEmpty())
        button->setToolTip(tooltip);
    return button;
}

}  // namespace

ExtraConnectionsDialog::ExtraConnectionsDialog(СредаПлана& среда, int элемент, QWidget* parent)
    : QDialog(parent), m_среда(среда), m_элемент(элемент) {
    setObjectName(QStringLiteral("frmAddLine"));
    setWindowTitle(QStringLiteral("Добавить дополнительные соединения"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // The catalogue: the point table of the line table's instance.
    PlanDescriptions& описания = среда.описания();
    // The last three digits of the element number select the table, the thousands its instance:
    // 3012 gives d = 12 and основа = 3000, and a point table with index 7 is then read as grid
    // 3007.
    const int d = элемент % 1000;
    const int основа = элемент / 1000 * 1000;
    const QString ключТочек = ТаблицаТочекЛиний(описания.ЗаклИмя(d));
    const int индексТочек = ключТочек.isEmpty() ? -1 : описания.НомерЗакладки(ключТочек);
    const TextGrid* каталог = индексТочек >= 0 ? среда.план().grid(индексТочек + основа) : nullptr;
    // Without a catalogue the list is simply empty; Открыть() tests for that through естьТочки().
    m_точки = СписокКонечныхТочек(каталог ? МеткиТочекКаталога(*каталог) : QStringList());

    auto* layout = new QGridLayout(this);
    auto* startFrame = new QGroupBox(QStringLiteral("Выберите начальную точку каталога координат:"), this);
    auto* startLayout = new QVBoxLayout(startFrame);
    m_start = new QComboBox(startFrame);
    m_start->setObjectName(QStringLiteral("cmbStart"));
    m_start->setToolTip(QStringLiteral("Начальная точка каталога координат"));
    m_start->addItems(m_точки.метки());
    m_clear = new QCheckBox(QStringLiteral("Очищать итоговую таблицу при добавлении соединений"), startFrame);
    m_clear->setObjectName(QStringLiteral("chkClear"));
    startLayout->addWidget(m_start);
    startLayout->addWidget(m_clear);
    layout->addWidget(startFrame, 0, 0);

    auto* styleFrame = new QGroupBox(QStringLiteral("Типы по умолчанию:"), this);
    auto* styleLayout = new QGridLayout(styleFrame);
    m_lineType = комбоСтиля(styleFrame, "ICm1_2", QStringLiteral("Тип линии"));
    m_colour = комбоСтиля(styleFrame, "ICm1_3", QStringLiteral("Цвет линии"));
    m_length = new QCheckBox(QStringLiteral("Длину подписать"), styleFrame);
    m_length->setObjectName(QStringLiteral("chkDlina"));
    m_note = new QLineEdit(styleFrame);
    m_note->setObjectName(QStringLiteral("txtNote"));
    m_note->setToolTip(QStringLiteral("Примечание"));
    styleLayout->addWidget(new QLabel(QStringLiteral("Тип линии:"), styleFrame), 0, 0);
    styleLayout->addWidget(m_lineType, 0, 1);
    styleLayout->addWidget(new QLabel(QStringLiteral("Цвет линии:"), styleFrame), 1, 0);
    styleLayout->addWidget(m_colour, 1, 1);
    styleLayout->addWidget(m_length, 2, 0, 1, 2);
    styleLayout->addWidget(new QLabel(QStringLiteral("Примечание:"), styleFrame), 3, 0);
    styleLayout->addWidget(m_note, 3, 1);
    styleLayout->setRowStretch(4, 1);
    layout->addWidget(styleFrame, 1, 0);

    auto* endFrame = new QGroupBox(QStringLiteral("Выберите конечные точки каталога координат:"), this);
    auto* endLayout = new QVBoxLayout(endFrame);
    // The boxes are made once and reused for all pages, so they stay hidden until
    // показатьСтраницу() gives them a point.
    for (int i = 0; i < ТочекНаСтранице; ++i) {
        m_ends[i] = new QCheckBox(endFrame);
        m_ends[i]->setObjectName(QStringLiteral("Ch1_%1").arg(i));
        m_ends[i]->setMinimumWidth(240);
        m_ends[i]->hide();
        endLayout->addWidget(m_ends[i]);
        // The page is asked for at click time, since box i stands for another point after paging.
        // clicked is not emitted by setChecked(), so redrawing a page writes no ticks back.
        connect(m_ends[i], &QCheckBox::clicked, this, [this, i](bool checked) {
            const std::vector<int> page = m_точки.точкиСтраницы();
            if (i < static_cast<int>(page.size()))
                m_точки.отметить(page[static_cast<size_t>(i)], checked);
        });
    }
    m_ends[0]->setToolTip(QStringLiteral("Конечная точка"));
    endLayout->addStretch(1);
    layout->addWidget(endFrame, 0, 1, 2, 1);

    auto* leftButtons = new QHBoxLayout;
    m_add = кнопкаСоединений(this, QStringLiteral("Добавить"), "OKButton");
    m_add->setDefault(true);
    m_close = кнопкаСоединений(this, QStringLiteral("Закрыть"), "CancelButton");
    leftButtons->addStretch(1);
    leftButtons->addWidget(m_add);
    leftButtons->addWidget(m_close);
    layout->addLayout(leftButtons, 2, 0);

    auto* rightButtons = new QHBoxLayout;
    m_back = кнопкаСоединений(this, QStringLiteral("<"), "Cmd1_0", QStringLiteral("Назад"));
    m_forward = кнопкаСоединений(this, QStringLiteral(">"), "Cmd1_1", QStringLiteral("Вперед"));
    m_all = кнопкаСоединений(this, QStringLiteral("+"), "Отметить_1", QStringLiteral("Отметить все"));
    m_none = кнопкаСоединений(this, QStringLiteral("-"), "Отметить_0", QStringLiteral("Снять все"));
    for (QPushButton* b : {m_back, m_forward, m_all, m_none})
        b->setFixedWidth(32);
    rightButtons->addWidget(m_back);
    rightButtons->addWidget(m_forward);
    rightButtons->addStretch(1);
    rightButtons->addWidget(m_all);
    rightButtons->addWidget(m_none);
    layout->addLayout(rightButtons, 2, 1);
    // The window follows its layout's size hint, so it changes size as показатьСтраницу() shows
    // and hides boxes.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The lists must be filled before the defaults are looked up, and the previous values read
    // after that, so that a first cancelled request returns to the default shown.
    ЗаполнитьТипыЛиний(m_lineType);
    ЗаполнитьЦвета(m_colour);
    const СтилиТочекПоУмолчанию& стили = стилиТочекПоУмолчанию();
    выбратьСтроку(m_lineType, стили.СтильЛинииПоУмолчанию);
    выбратьСтроку(m_colour, стили.ЦветЛинииПоУмолчанию);
    m_прежнийТип = m_lineType->currentIndex();
    m_прежнийТекстТипа = m_lineType->currentText();
    m_прежнийЦвет = m_colour->currentIndex();
    if (m_start->count() > 0)
        m_start->setCurrentIndex(0);
    показатьСтраницу();

    connect(m_lineType, &QComboBox::activated, this, &ExtraConnectionsDialog::выборТипа);
    connect(m_colour, &QComboBox::activated, this, &ExtraConnectionsDialog::выборЦвета);
    // m_точки changes without telling the boxes, so the page and tick handlers redraw the page
    // themselves.
    connect(m_back, &QPushButton::clicked, this, [this] {
        m_точки.назад();
        показатьСтраницу();
    });
    connect(m_forward, &QPushButton::clicked, this, [this] {
        m_точки.вперед();
        показатьСтраницу();
    });
    connect(m_all, &QPushButton::clicked, this, [this] {
        m_точки.отметитьВсе(true);
        показатьСтраницу();
    });
    connect(m_none, &QPushButton::clicked, this, [this] {
        m_точки.отметитьВсе(false);
        показатьСтраницу();
    });
    connect(m_add, &QPushButton::clicked, this, &ExtraConnectionsDialog::добавить);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

bool ExtraConnectionsDialog::Открыть(СредаПлана& среда, int элемент, QWidget* parent) {
    if (ТаблицаТочекЛиний(среда.описания().ЗаклИмя(элемент % 1000)).isEmpty())
        return false;
    ExtraConnectionsDialog dialog(среда, элемент, parent);
    // The constructor collects the points, so the form has to exist before they can be counted.
    // The result is still true here, because the element is a line table.
    if (!dialog.естьТочки()) {
        prompter().message(НетКаталогаДляСоединений, MessageButtons::Ok, MessageIcon::Warning, НазваниеПрограммы);
        return true;
    }
    dialog.exec();
    return true;
}

void ExtraConnectionsDialog::показатьСтраницу() {
    m_back->setEnabled(m_точки.можноНазад());
    m_forward->setEnabled(m_точки.можноВперед());
    // Hiding all boxes first matters on a short page: with three points, the remaining boxes would
    // otherwise keep the labels of the page shown before.
    for (QCheckBox* box : m_ends)
        box->hide();
    const std::vector<int> page = m_точки.точкиСтраницы();
    for (size_t i = 0; i < page.size(); ++i) {
        // Relies on a page holding at most ТочекНаСтранице points, the size of m_ends.
        QCheckBox* box = m_ends[i];
        box->setText(m_точки.метки()[page[i]]);
        box->setChecked(m_точки.отмечена(page[i]));
        box->show();
    }
}

// Runs on activated, which setCurrentIndex() doesn't emit, so restoring a value here can't start
// the handler again.
void ExtraConnectionsDialog::выборТипа(int item) {
    if (!ВыбранаКомандаСтиля(m_lineType)) {
        m_прежнийТип = item;
        m_прежнийТекстТипа = m_lineType->itemText(item);
        return;
    }
    // "другая...": a width in millimetres; an empty or cancelled answer keeps the previous type.
    // The width shows in the box; the item keeps its caption for the next width.
    const std::optional<QString> толщина = ЗапроситьТолщинуЛинии();
    if (!толщина) {
        // The order matters: setCurrentIndex() writes the item's caption into the box, and the
        // saved text then replaces it. After an accepted width of 0.5 the saved index is that of
        // the command item, so without the second call the caption would appear instead of 0.5.
        m_lineType->setCurrentIndex(m_прежнийТип);
        m_lineType->setEditText(m_прежнийТекстТипа);
        return;
    }
    m_lineType->setEditText(*толщина);
    // setEditText() leaves the command item current, so index and text are saved as a pair for the
    // next cancel.
    m_прежнийТип = item;
    m_прежнийТекстТипа = *толщина;
}

// m_прежнийЦвет is the last colour taken from the list itself: it gives the palette its starting
// colour and is restored on cancel. A palette result goes into the edit text and leaves it
// unchanged.
void ExtraConnectionsDialog::выборЦвета(int item) {
    if (!ВыбранаКомандаСтиля(m_colour)) {
        m_прежнийЦвет = item;
        return;
    }
    const std::optional<QString> цвет = ВыбратьЦветИзПалитры(this, m_colour->itemText(m_прежнийЦвет));
    if (!цвет) {
        m_colour->setCurrentIndex(m_прежнийЦвет);
        return;
    }
    m_colour->setEditText(*цвет);
}

// Type and colour are read as text, not by index, because a width or palette colour exists in the
// edit field alone while the current item is still the command.
void ExtraConnectionsDialog::добавить() {
    ПараметрыСоединений параметры;
    параметры.начало = m_start->currentIndex() >= 0 ? m_start->currentText() : QString();
    параметры.тип = m_lineType->currentText();
    параметры.цвет = m_colour->currentText();
    параметры.длина = m_length->isChecked();
    параметры.примечание = m_note->text();
    параметры.очищать = m_clear->isChecked();
    ДобавитьСоединения(m_среда, m_элемент, m_точки, параметры);
}
