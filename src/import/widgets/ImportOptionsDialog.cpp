/*
 * Lets the user edit the options for inserting imported points. The constructor loads m_form from
 * the caller's option set, builds the controls and sets them from m_form. Nothing is tracked while
 * the user works: accepted() reads every control back into m_form in one pass and has it write the
 * option set. m_options is a reference, so the caller's set must outlive the dialog.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "import/widgets/ImportOptionsDialog.h"

#include "geometry/InsertOptions.h"
#include "geometry/PlanTables.h"
#include "import/widgets/DialogButtons.h"

namespace {

QRadioButton* optionsRadio(const QString& caption, const QString& name, QWidget* parent) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QCheckBox* optionsCheck(const QString& caption, const QString& name, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

}  // namespace

ImportOptionsDialog::ImportOptionsDialog(const ТаблицыПлана& plan, const ПоказПараметровВставки& показ,
                                         ПараметрыВставки& параметры, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_options(параметры), m_version(plan.ВерсияXML()) {
    setObjectName("frmImKoor");
    setWindowTitle(QStringLiteral("Параметры вставки"));
    setModal(true);
    // The load comes before the controls are built, because the caption of the columns frame, the
    // enabled states and the initial values are all taken from m_form.
    m_form.Загрузить(m_options, plan, показ);

    auto* order = new QGroupBox(QStringLiteral("Порядок точек"), this);
    order->setObjectName("FrameOrder");
    // The index in m_orderBoxes matches the suffix of the object name, not the place on screen.
    // Box 2 is created further down in the rows frame and is still null here, which is why the
    // loop below names 0, 1 and 3.
    m_orderBoxes[0] = optionsCheck(QStringLiteral("Начинать с северо-запада"), "Check1_0", order);
    m_orderBoxes[1] = optionsCheck(QStringLiteral("По часовой стрелке"), "Check1_1", order);
    m_orderBoxes[3] = optionsCheck(QStringLiteral("Поменять X и Y местами"), "Check1_3", order);
    auto* orderLayout = new QVBoxLayout(order);
    for (int k : {0, 1, 3})
        orderLayout->addWidget(m_orderBoxes[static_cast<size_t>(k)]);

    auto* numbering = new QGroupBox(QStringLiteral("Нумерация точек"), this);
    numbering->setObjectName("FrameNumbering");
    // The index of a button is the value kept in m_form.Нумерация. The buttons are shown from 2
    // down to 0, so moving one on screen must not change its index.
    m_numberingButtons[2] = optionsRadio(QStringLiteral("Нумеровать все"), "Option1_2", numbering);
    m_numberingButtons[1] = optionsRadio(QStringLiteral("Нумеровать, если нет обозначения"), "Option1_1", numbering);
    m_numberingButtons[0] = optionsRadio(QStringLiteral("Не нумеровать"), "Option1_0", numbering);
    auto* line = new QFrame(numbering);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* label = new QLabel(QStringLiteral("Начать нумерацию с:"), numbering);
    label->setObjectName("Label1");
    m_startNumberBox = new QLineEdit(numbering);
    m_startNumberBox->setObjectName("Text1");
    m_startNumberBox->setMaximumWidth(90);
    m_oneNumberBox = optionsCheck(QStringLiteral("Один номер для всех совпадающих точек"), "Check2", numbering);
    auto* numberingLayout = new QVBoxLayout(numbering);
    for (int k : {2, 1, 0})
        numberingLayout->addWidget(m_numberingButtons[static_cast<size_t>(k)]);
    numberingLayout->addWidget(line);
    auto* startRow = new QHBoxLayout;
    startRow->addWidget(label);
    startRow->addWidget(m_startNumberBox);
    startRow->addStretch();
    numberingLayout->addLayout(startRow);
    numberingLayout->addWidget(m_oneNumberBox);

    // This box belongs to the dialog itself and stands between the frames.
    m_withoutCoincidingBox = optionsCheck(
        QStringLiteral("Не импортировать точки, совпадающие с вершинами фигур, использовать их обозначения"), "Check3",
        this);

    auto* prefix = new QGroupBox(QStringLiteral("Буква \"н\" перед номером:"), this);
    prefix->setObjectName("FramePrefix");
    // As with numbering, the index is the stored value, here of m_form.ПрефиксН, and the row runs
    // from 2 down to 0.
    m_prefixButtons[2] = optionsRadio(QStringLiteral("у всех точек"), "Option4_2", prefix);
    m_prefixButtons[1] = optionsRadio(QStringLiteral("у нумеруемых"), "Option4_1", prefix);
    m_prefixButtons[0] = optionsRadio(QStringLiteral("не подставлять"), "Option4_0", prefix);
    auto* prefixLayout = new QHBoxLayout(prefix);
    for (int k : {2, 1, 0})
        prefixLayout->addWidget(m_prefixButtons[static_cast<size_t>(k)]);

    auto* rows = new QGroupBox(QStringLiteral("Строки для вставки"), this);
    rows->setObjectName("FrameRows");
    m_rowsButtons[0] = optionsRadio(QStringLiteral("Добавлять строки"), "Option2_0", rows);
    m_rowsButtons[1] = optionsRadio(QStringLiteral("От текущей строки"), "Option2_1", rows);
    // Fills the slot of m_orderBoxes that the order frame left out.
    m_orderBoxes[2] = optionsCheck(QStringLiteral("Вставлять пустую строку после контура"), "Check1_2", rows);
    auto* rowsLayout = new QVBoxLayout(rows);
    auto* rowsChoice = new QHBoxLayout;
    rowsChoice->addWidget(m_rowsButtons[0]);
    rowsChoice->addWidget(m_rowsButtons[1]);
    rowsChoice->addStretch();
    rowsLayout->addLayout(rowsChoice);
    rowsLayout->addWidget(m_orderBoxes[2]);

    m_columns = new QGroupBox(m_form.ЗаголовокСтолбцов(), this);
    m_columns->setObjectName("FrameColumns");
    m_columnsButtons[0] = optionsRadio(QStringLiteral("Характерные"), "Option3_0", m_columns);
    m_columnsButtons[1] = optionsRadio(QStringLiteral("Уточняемые"), "Option3_1", m_columns);
    auto* columnsLayout = new QHBoxLayout(m_columns);
    columnsLayout->addWidget(m_columnsButtons[0]);
    columnsLayout->addWidget(m_columnsButtons[1]);
    columnsLayout->addStretch();

    // Each row of option buttons is a group of its own.
    for (QRadioButton* first : {m_numberingButtons[0], m_prefixButtons[0], m_rowsButtons[0], m_columnsButtons[0]}) {
        auto* group = new QButtonGroup(this);
        // The group is gathered from the direct children of the button's frame; the cast drops
        // labels, edits and layouts. The numbering frame, for example, yields its three radio
        // buttons. A second set of radio buttons in one frame would join the same group and
        // exclude the first set.
        for (QObject* sibling : first->parentWidget()->children())
            if (auto* button = qobject_cast<QRadioButton*>(sibling))
                group->addButton(button);
    }

    const КнопкиДиалогаИмпорта buttons = СоздатьКнопкиДиалогаИмпорта(this, m_version);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;

    auto* left = new QVBoxLayout;
    left->addWidget(order);
    left->addWidget(numbering);
    left->addWidget(m_withoutCoincidingBox);
    left->addWidget(prefix);
    left->addWidget(rows);
    left->addWidget(m_columns);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(buttons.layout);
    // Keeps the window at the size its visible controls need, so a hidden columns frame leaves no
    // gap.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The controls from the load.
    m_columns->setVisible(m_form.ПоказатьСтолбцы());
    // One flag governs the three boxes of the order frame. Box 2, the empty row after a contour,
    // stays enabled whatever the flag says.
    const bool order0 = m_form.ПорядокДоступен();
    for (int k : {0, 1, 3})
        m_orderBoxes[static_cast<size_t>(k)]->setEnabled(order0);
    m_orderBoxes[0]->setChecked(m_form.СевероЗапад);
    m_orderBoxes[1]->setChecked(m_form.ПоЧасовой);
    m_orderBoxes[2]->setChecked(m_form.ПустаяСтрока);
    m_orderBoxes[3]->setChecked(m_form.ПоменятьXY);
    m_oneNumberBox->setChecked(m_form.ОдинНомер);
    m_withoutCoincidingBox->setChecked(m_form.БезСовпадающих);
    // The stored value serves directly as an array index, so both this one and ПрефиксН must lie
    // in 0 to 2. A value of 1 checks "Нумеровать, если нет обозначения".
    m_numberingButtons[static_cast<size_t>(m_form.Нумерация)]->setChecked(true);
    m_prefixButtons[static_cast<size_t>(m_form.ПрефиксН)]->setChecked(true);
    // The two-way choices are kept as flags: false selects button 0 and true button 1.
    m_rowsButtons[m_form.СТекущейСтроки ? 1 : 0]->setChecked(true);
    m_columnsButtons[m_form.Уточненные ? 1 : 0]->setChecked(true);
    m_startNumberBox->setText(m_form.НачальныйНомер);

    connect(m_ok, &QPushButton::clicked, this, &ImportOptionsDialog::accepted);
}

void ImportOptionsDialog::accepted() {
    // Disabled boxes still report their state, so an order box the user could not change returns
    // the value it was loaded with.
    m_form.СевероЗапад = m_orderBoxes[0]->isChecked();
    m_form.ПоЧасовой = m_orderBoxes[1]->isChecked();
    m_form.ПустаяСтрока = m_orderBoxes[2]->isChecked();
    m_form.ПоменятьXY = m_orderBoxes[3]->isChecked();
    m_form.ОдинНомер = m_oneNumberBox->isChecked();
    m_form.БезСовпадающих = m_withoutCoincidingBox->isChecked();
    // Each group is exclusive and had one button checked at the start, so a single k matches in
    // each. If button 2 of the numbering group is checked, m_form.Нумерация becomes 2.
    for (int k = 0; k < 3; ++k) {
        if (m_numberingButtons[static_cast<size_t>(k)]->isChecked())
            m_form.Нумерация = k;
        if (m_prefixButtons[static_cast<size_t>(k)]->isChecked())
            m_form.ПрефиксН = k;
    }
    // The start number goes over as typed, with no check or conversion in this method.
    m_form.НачальныйНомер = m_startNumberBox->text();
    // Button 0 is the exact opposite of button 1 in its group, so reading one of them is enough.
    m_form.СТекущейСтроки = m_rowsButtons[1]->isChecked();
    // Read even when the columns frame is hidden; the flag then keeps the value it was loaded
    // with.
    m_form.Уточненные = m_columnsButtons[1]->isChecked();
    // The option set is written before accept() ends exec(), so it is ready when Показать()
    // returns true.
    m_form.OK(m_options);
    m_confirmed = true;
    accept();
}

bool ОкноПараметровВставки::Показать(const ТаблицыПлана& plan, const ПоказПараметровВставки& показ,
                                    ПараметрыВставки& параметры) {
    // The caller's set is passed by reference and receives the choice directly. On Cancel
    // accepted() does not run, so m_form.OK() is not called on it.
    ImportOptionsDialog dialog(plan, показ, параметры, m_parent);
    dialog.exec();
    return dialog.confirmed();
}
