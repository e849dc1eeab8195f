/*
 * Runs one modal window for three jobs: choosing table columns by letter, choosing them by number,
 * or picking a plot from a list. The constructor creates the controls for all modes and hides
 * those the current mode does not use. An event filter checks keys as they are typed, and OK
 * copies the visible controls into the form, which may refuse them and keep the window open. The
 * wrapper methods read the result only after the dialog has marked itself confirmed.
 */
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QValidator>

#include "coordimport/widgets/TableImportDialog.h"

#include "app/Globals.h"
#include "import/widgets/DialogButtons.h"
#include "plan/CurrentDescriptions.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace {

// A column letter box's text as it may stand: a pasted or set text keeps the letters its keys
// would give (capitals, Cyrillic look-alikes made Latin), or is refused whole.
class ВалидаторСтолбца final : public QValidator {
public:
    using QValidator::QValidator;
    // The validator rewrites the text in place, so the box shows the converted letters. An empty
    // text passes, as the loop has nothing to check, and a box can therefore be cleared.
    State validate(QString& input, int&) const override {
        for (QChar& c : input) {
            const auto letter = ФормаEx::КлавишаСтолбца(c);
            // Backspace may come back from the key rule as a permitted key, but inside a text it
            // is no column letter.
            if (!letter || *letter == u'\b')
                return Invalid;
            c = *letter;
        }
        return Acceptable;
    }
};

}  // namespace

// The settings are copied, so the caller's object stays unchanged until a wrapper copies the
// confirmed result back.
TableImportDialog::TableImportDialog(РежимТаблицы mode, const НастройкиИмпортаТаблиц& settings,
                                     const std::vector<УчастокОбъектов>& plots, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_form(mode, settings), m_settings(settings) {
    setObjectName("frmEx");
    setWindowTitle(m_form.Заголовок());
    setModal(true);
    const bool plotMode = mode == РежимТаблицы::Участки;
    const bool word = mode == РежимТаблицы::Word;

    m_columnsFrame = new QGroupBox(QStringLiteral("Столбцы"), this);
    m_columnsFrame->setObjectName("Frame1");
    auto* columns = new QGridLayout(m_columnsFrame);
    // Each column gets both a letter box and a number box, and the mode decides which is visible.
    // Code that reads a column must pick the same one, as columnBox and accepted do.
    for (size_t k = 0; k < 3; ++k) {
        m_letterBoxes[k] = new QComboBox(m_columnsFrame);
        m_letterBoxes[k]->setObjectName(QStringLiteral("C1_%1").arg(k));
        m_letterBoxes[k]->setEditable(true);
        m_letterBoxes[k]->setInsertPolicy(QComboBox::NoInsert);
        // The list offers A to Z, but the box is editable and neither the validator nor the key
        // filter limits the length, so letters such as "AB" can be typed.
        for (char16_t letter = u'A'; letter <= u'Z'; ++letter)
            m_letterBoxes[k]->addItem(QString(QChar(letter)));
        // Dropping the current item also clears the edit text, so it has to come before the stored
        // text is put in. That text is then shown even if it matches no list entry.
        m_letterBoxes[k]->setCurrentIndex(-1);
        m_letterBoxes[k]->setEditText(m_form.Столбцы[k]);
        // The keys reach the combo box, which has the focus, and only then its editor.
        m_letterBoxes[k]->installEventFilter(this);
        m_letterBoxes[k]->lineEdit()->installEventFilter(this);
        // The box owns the validator and deletes it. It covers text that does not arrive as single
        // typed keys, such as a paste.
        m_letterBoxes[k]->setValidator(new ВалидаторСтолбца(m_letterBoxes[k]));
        m_letterBoxes[k]->setMaximumWidth(70);
        m_numberBoxes[k] = new QLineEdit(m_form.Столбцы[k], m_columnsFrame);
        m_numberBoxes[k]->setObjectName(QStringLiteral("T2_%1").arg(k));
        m_numberBoxes[k]->installEventFilter(this);
        m_numberBoxes[k]->setMaximumWidth(70);
        m_letterBoxes[k]->setVisible(!word);
        m_numberBoxes[k]->setVisible(word);
    }
    auto* label3 = new QLabel(QStringLiteral("Обозначение точки:"), m_columnsFrame);
    label3->setObjectName("Label3");
    auto* labelX = new QLabel(QStringLiteral("X:"), m_columnsFrame);
    labelX->setObjectName("Label1_0");
    auto* labelY = new QLabel(QStringLiteral("Y:"), m_columnsFrame);
    labelY->setObjectName("Label1_1");
    // Both variants share one grid cell; the hidden one takes no room, so the layout is the same
    // for letters and numbers.
    auto placeColumn = [&](size_t k, int row, int col) {
        auto* cell = new QHBoxLayout;
        cell->addWidget(m_letterBoxes[k]);
        cell->addWidget(m_numberBoxes[k]);
        columns->addLayout(cell, row, col);
    };
    columns->addWidget(label3, 0, 0, 1, 3);
    // The index order differs from the screen order: the designation is index 2 but stands in the
    // top row, above X (0) and Y (1).
    placeColumn(2, 0, 3);
    columns->addWidget(labelX, 1, 0);
    placeColumn(0, 1, 1);
    columns->addWidget(labelY, 1, 2, Qt::AlignRight);
    placeColumn(1, 1, 3);

    m_rowsFrame = new QGroupBox(QStringLiteral("Строки"), this);
    m_rowsFrame->setObjectName("Frame2");
    auto* rows = new QGridLayout(m_rowsFrame);
    auto* label2 = new QLabel(QStringLiteral("Начать со строки:"), m_rowsFrame);
    label2->setObjectName("Label2");
    for (size_t k = 0; k < 2; ++k) {
        m_rowBoxes[k] = new QLineEdit(k == 0 ? m_form.ПерваяСтрока : m_form.ПоследняяСтрока, m_rowsFrame);
        m_rowBoxes[k]->setObjectName(QStringLiteral("Text1_%1").arg(k));
        m_rowBoxes[k]->installEventFilter(this);
        m_rowBoxes[k]->setMaximumWidth(80);
    }
    m_rowsOptions[0] = new QRadioButton(m_form.ПодписьДоКонца(), m_rowsFrame);
    m_rowsOptions[0]->setObjectName("O1_0");
    m_rowsOptions[1] = new QRadioButton(QStringLiteral("до строки:"), m_rowsFrame);
    m_rowsOptions[1]->setObjectName("O1_1");
    auto* group = new QButtonGroup(this);
    // The ids carry meaning: the click handler below reads id 0 as "to the end" and id 1 as "up to
    // a given row".
    group->addButton(m_rowsOptions[0], 0);
    group->addButton(m_rowsOptions[1], 1);
    rows->addWidget(label2, 0, 0);
    rows->addWidget(m_rowBoxes[0], 0, 1);
    rows->addWidget(m_rowsOptions[0], 1, 0, 1, 2);
    rows->addWidget(m_rowsOptions[1], 2, 0);
    rows->addWidget(m_rowBoxes[1], 2, 1);

    m_plotFrame = new QGroupBox(QStringLiteral("Выберите участок"), this);
    m_plotFrame->setObjectName("Frame4");
    m_plotList = new QComboBox(m_plotFrame);
    m_plotList->setObjectName("Cm1");
    m_plotList->setMinimumWidth(160);
    for (const УчастокОбъектов& plot : plots)
        m_plotList->addItem(plot.Имя, QVariant::fromValue(plot.Номер));
    // With no plots the list has no selection, and OK then hands index -1 to the form.
    m_plotList->setCurrentIndex(plots.empty() ? -1 : 0);
    auto* plotLayout = new QVBoxLayout(m_plotFrame);
    plotLayout->addWidget(m_plotList);
    // The form gets the same plots in the same order as the list, because accepted() passes on
    // only the list position.
    m_form.Участки = plots;

    const КнопкиДиалогаИмпорта buttons = СоздатьКнопкиДиалогаИмпорта(this, currentDescriptions().ВерсияXML());
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    auto* left = new QVBoxLayout;
    left->addWidget(m_columnsFrame);
    left->addWidget(m_rowsFrame);
    left->addWidget(m_plotFrame);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(buttons.layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_columnsFrame->setVisible(!plotMode);
    m_rowsFrame->setVisible(!plotMode);
    m_plotFrame->setVisible(plotMode);

    // A programmatic check does not emit idClicked, so the enabled state has to be set by a direct
    // call.
    m_rowsOptions[m_form.ДоКонца ? 0 : 1]->setChecked(true);
    showEnabled();
    connect(group, &QButtonGroup::idClicked, this, [this](int id) {
        m_form.ДоКонца = id == 0;
        showEnabled();
    });
    connect(m_ok, &QPushButton::clicked, this, &TableImportDialog::accepted);
}

// The index must be 0 to 2. In the plot mode this returns a letter box, which lies in a hidden
// frame.
QWidget* TableImportDialog::columnBox(int k) const {
    if (m_form.Режим() == РежимТаблицы::Word)
        return m_numberBoxes[static_cast<size_t>(k)];
    return m_letterBoxes[static_cast<size_t>(k)];
}

void TableImportDialog::showEnabled() { m_rowBoxes[1]->setEnabled(m_form.ПоследняяДоступна()); }

// Returning true swallows the key, returning false lets the box process it; events other than key
// presses go to the base class.
bool TableImportDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Keys without text, such as arrows, and keys that close, confirm, move the focus or act as
    // shortcuts are passed on, so they do not cause a beep. Ctrl+V is among them.
    if (text.isEmpty() || key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return ||
        key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return QDialog::eventFilter(watched, event);
    const QChar typed = text.front();
    // A key may be seen at the combo box or at its inner editor, so both lead to the same editor.
    // If it stays null, the key belongs to a number box or a row box.
    QLineEdit* letterEdit = nullptr;
    for (QComboBox* box : m_letterBoxes)
        if (watched == box || watched == box->lineEdit())
            letterEdit = box->lineEdit();
    if (letterEdit) {
        const auto letter = ФормаEx::КлавишаСтолбца(typed);
        if (!letter) {
            QApplication::beep();
            statusSink().showStatus(ФормаEx::НужнаБуква);
            return true;
        }
        // When the rule gives another character, for instance "B" for a typed "b", that one is
        // inserted at the cursor and the original key is swallowed; otherwise both would appear.
        if (*letter != typed) {
            letterEdit->insert(QString(*letter));
            return true;
        }
        return false;
    }
    // Column numbers and row limits share this digit rule, in whichever mode they are shown.
    if (!ФормаEx::КлавишаЧисла(typed)) {
        QApplication::beep();
        statusSink().showStatus(ФормаEx::НужноЧисло);
        return true;
    }
    return false;
}

void TableImportDialog::accepted() {
    if (m_form.Режим() == РежимТаблицы::Участки) {
        // The position must be in the form before the number is asked for. This branch has no
        // refusal and leaves the column settings alone.
        m_form.ВыбранУчасток = m_plotList->currentIndex();
        m_plotNumber = m_form.НомерУчастка();
        m_confirmed = true;
        accept();
        return;
    }
    const bool word = m_form.Режим() == РежимТаблицы::Word;
    // Only the visible set is read: the hidden boxes still hold the starting texts, and taking
    // them would lose the user's edits.
    for (size_t k = 0; k < 3; ++k)
        m_form.Столбцы[k] = word ? m_numberBoxes[k]->text() : m_letterBoxes[k]->currentText();
    m_form.ПерваяСтрока = m_rowBoxes[0]->text();
    m_form.ПоследняяСтрока = m_rowBoxes[1]->text();
    // A returned text is the reason for refusal. It is shown and the window stays open and
    // unconfirmed, so the user can correct the entry and press OK again.
    if (const auto refusal = m_form.OK(m_settings)) {
        prompter().message(*refusal, MessageButtons::Ok, MessageIcon::Warning, НазваниеПрограммы);
        return;
    }
    m_confirmed = true;
    accept();
}

// The settings serve as input and output: they fill the controls and are overwritten only after a
// confirmed OK.
bool ОкноТаблицы::ПоказатьСтолбцы(РежимТаблицы mode, НастройкиИмпортаТаблиц& settings) {
    TableImportDialog dialog(mode, settings, {}, m_parent);
    dialog.exec();
    if (!dialog.confirmed())
        return false;
    settings = dialog.settings();
    return true;
}

std::optional<qint64> ОкноТаблицы::ВыбратьУчасток(const std::vector<УчастокОбъектов>& plots) {
    // The table settings are passed because the constructor needs them; their controls are hidden
    // in this mode.
    TableImportDialog dialog(РежимТаблицы::Участки, настройкиИмпортаТаблиц(), plots, m_parent);
    dialog.exec();
    // The flag is tested because the plot number starts at 0 and could not by itself tell a
    // cancelled window from a choice.
    if (!dialog.confirmed())
        return std::nullopt;
    return dialog.plotNumber();
}
