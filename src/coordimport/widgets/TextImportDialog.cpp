/*
 * Runs the modal settings window for importing delimited text: separator, handling of blanks, and
 * the designation, X and Y columns. The form is loaded from a stored set and adjusted by what is
 * known of the file, and the controls are then filled from it. Separator and designation choices
 * update the form at once, because it decides which controls are enabled; the rest is collected on
 * OK. OK also stores the settings under the same set number before the wrapper returns them.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "coordimport/widgets/TextImportDialog.h"

#include "import/widgets/DialogButtons.h"
#include "plan/CurrentDescriptions.h"

// The set number is kept because accepted() stores the settings under the set they were loaded
// from.
TextImportDialog::TextImportDialog(int n, bool withoutDesignations, QChar fileSeparator,
                                   std::optional<std::array<int, 3>> fileColumns, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_n(n) {
    setObjectName("frmImTxt");
    setWindowTitle(QStringLiteral("Параметры импорта"));
    setModal(true);
    // The order matters, as each later step overrides the earlier ones. With file columns {1, 2,
    // 3} and no designations wanted, the second step ticks the designation box, and the last one
    // unticks it and sets its column to "0", leaving X at 2 and Y at 3.
    m_form.Загрузить(n);
    // A null character means that no separator was given for the file, and the stored one stays. A
    // space is a real separator and does not count as null.
    if (!fileSeparator.isNull())
        m_form.ВыбратьРазделитель(fileSeparator);
    if (fileColumns)
        m_form.ВыбратьСтолбцы(*fileColumns);
    if (withoutDesignations)
        m_form.БезОбозначений();

    auto* separator = new QGroupBox(QStringLiteral("Разделитель"), this);
    separator->setObjectName("Frame2");
    const char* names[3] = {"Option1_0", "Option1_1", "Option1_2"};
    const QString captions[3] = {QStringLiteral("Пробел"), QStringLiteral("Tab"), QStringLiteral("Символ:")};
    auto* group = new QButtonGroup(this);
    auto* choice = new QHBoxLayout;
    for (int k = 0; k < 3; ++k) {
        m_separatorButtons[static_cast<size_t>(k)] = new QRadioButton(captions[k], separator);
        m_separatorButtons[static_cast<size_t>(k)]->setObjectName(names[k]);
        group->addButton(m_separatorButtons[static_cast<size_t>(k)], k);
        choice->addWidget(m_separatorButtons[static_cast<size_t>(k)]);
    }
    m_symbolBox = new QLineEdit(separator);
    m_symbolBox->setObjectName("Text1");
    // The separator is stored as a single QChar, so the box takes no more than one character.
    m_symbolBox->setMaxLength(1);
    m_symbolBox->setMaximumWidth(40);
    choice->addWidget(m_symbolBox);
    choice->addStretch();
    m_blanksBoxes[0] = new QCheckBox(QStringLiteral("Много пробелов как один"), separator);
    m_blanksBoxes[0]->setObjectName("Check1_0");
    m_blanksBoxes[1] = new QCheckBox(QStringLiteral("Удалить начальные пробелы"), separator);
    m_blanksBoxes[1]->setObjectName("Check1_1");
    auto* separatorLayout = new QVBoxLayout(separator);
    separatorLayout->addLayout(choice);
    separatorLayout->addWidget(m_blanksBoxes[0]);
    separatorLayout->addWidget(m_blanksBoxes[1]);

    auto* columns = new QGroupBox(QStringLiteral("Столбцы"), this);
    columns->setObjectName("Frame1");
    m_designationsBox = new QCheckBox(QStringLiteral("Обозначения точек, столбец:"), columns);
    m_designationsBox->setObjectName("Check2");
    for (int i = 0; i < 3; ++i) {
        auto* box = new QSpinBox(columns);
        box->setObjectName(QStringLiteral("Text2_%1").arg(i));
        // The range matches what СтолбецИзТекста can return, so setValue does not have to clip a
        // loaded column.
        box->setRange(0, ФормаИмпортаТекста::НаибольшийСтолбец);
        box->setMinimumWidth(80);
        m_columnBoxes[static_cast<size_t>(i)] = box;
    }
    auto* labelX = new QLabel(QStringLiteral("X:"), columns);
    auto* labelY = new QLabel(QStringLiteral("Y:"), columns);
    auto* columnsLayout = new QGridLayout(columns);
    columnsLayout->addWidget(m_designationsBox, 0, 0, 1, 3);
    columnsLayout->addWidget(m_columnBoxes[0], 0, 3);
    columnsLayout->addWidget(labelX, 1, 0, Qt::AlignRight);
    columnsLayout->addWidget(m_columnBoxes[1], 1, 1);
    columnsLayout->addWidget(labelY, 1, 2, Qt::AlignRight);
    columnsLayout->addWidget(m_columnBoxes[2], 1, 3);

    const КнопкиДиалогаИмпорта buttons = СоздатьКнопкиДиалогаИмпорта(this, currentDescriptions().ВерсияXML());
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;

    auto* left = new QVBoxLayout;
    left->addWidget(separator);
    left->addWidget(columns);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(buttons.layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The controls from the load.
    m_separatorButtons[static_cast<size_t>(m_form.ВидРазделителя)]->setChecked(true);
    m_symbolBox->setText(m_form.Символ);
    m_blanksBoxes[0]->setChecked(m_form.ПробелыКакОдин);
    m_blanksBoxes[1]->setChecked(m_form.БезНачальныхПробелов);
    m_designationsBox->setChecked(m_form.СОбозначениями);
    m_designationsBox->setEnabled(m_form.ОбозначенияДоступны);
    // The form holds columns as text, so they are converted first: an empty text or "-5" becomes
    // 0, and "40000" becomes 32767.
    for (int i = 0; i < 3; ++i)
        m_columnBoxes[static_cast<size_t>(i)]->setValue(ФормаИмпортаТекста::СтолбецИзТекста(m_form.Столбцы[static_cast<size_t>(i)]));
    // The handlers are not connected yet, so filling the controls has not updated their enabled
    // state.
    showEnabled();

    // The chosen kind is written to the form here; accepted() does not read the radio buttons
    // again.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) {
        m_form.ВидРазделителя = id;
        showEnabled();
    });
    connect(m_designationsBox, &QCheckBox::toggled, this, [this](bool checked) {
        m_form.СОбозначениями = checked;
        showEnabled();
    });
    connect(m_ok, &QPushButton::clicked, this, &TextImportDialog::accepted);
}

// The state comes from the form and not from the controls, so a handler must update the form
// before calling this. Kind 0 enables the two blank switches, kind 2 the symbol box, and kind 1
// (Tab) neither.
void TextImportDialog::showEnabled() {
    m_blanksBoxes[0]->setEnabled(m_form.ПробелыДоступны());
    m_blanksBoxes[1]->setEnabled(m_form.ПробелыДоступны());
    m_symbolBox->setEnabled(m_form.СимволДоступен());
    m_columnBoxes[0]->setEnabled(m_form.СтолбецОбозначенийДоступен());
}

void TextImportDialog::keyPressEvent(QKeyEvent* event) {
    // Esc does not close this window; Отмена does.
    if (event->key() == Qt::Key_Escape) {
        // The base class would reject the dialog on this key. Accepting the event also keeps it
        // from travelling on to the parent widget.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Copies the remaining controls into the form. Nothing here refuses the input, so a press of OK
// closes the window.
void TextImportDialog::accepted() {
    m_form.Символ = m_symbolBox->text();
    m_form.ПробелыКакОдин = m_blanksBoxes[0]->isChecked();
    m_form.БезНачальныхПробелов = m_blanksBoxes[1]->isChecked();
    m_form.СОбозначениями = m_designationsBox->isChecked();
    // Index 0 is the designation column, 1 is X and 2 is Y, the same order as in the stored
    // settings.
    for (int i = 0; i < 3; ++i)
        m_form.Столбцы[static_cast<size_t>(i)] = m_columnBoxes[static_cast<size_t>(i)]->text();
    // This call both stores the set and returns it, so cancelling, which does not come through
    // here, leaves the stored set as it was.
    m_settings = m_form.OK(m_n);
    m_confirmed = true;
    accept();
}

// The file's separator and columns come from this object's fields, not from the arguments, so they
// must be set before the call. A cancelled window gives an empty result.
std::optional<НастройкиИмпортаТекста> ОкноИмпортаТекста::Показать(int n, bool безОбозначений) {
    TextImportDialog dialog(n, безОбозначений, m_разделительФайла, m_столбцыФайла, m_parent);
    dialog.exec();
    if (!dialog.confirmed())
        return std::nullopt;
    return dialog.settings();
}
