/*
 * Serves two tasks with one window: entering the columns and row range of a table to import, or,
 * in the mode Участки, picking a plot from a list. All three frames are built in every mode and
 * the unneeded ones are hidden. accepted() moves the entries into m_form, whose OK() can refuse
 * them and so keep the window open. The two ОкноТаблицы methods run the window and hand out its
 * result only when it was confirmed.
 */
#include "import/widgets/TableImportDialog.h"

#include "app/Globals.h"
#include "import/widgets/DialogButtons.h"
#include "plan/CurrentDescriptions.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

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

TableImportDialog::TableImportDialog(РежимТаблицы mode, const НастройкиИмпортаТаблиц& settings,
                                     const std::vector<УчастокОбъектов>& plots, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_form(mode, settings), m_settings(settings) {
    setObjectName("frmEx");
    setWindowTitle(m_form.Заголовок());
    setModal(true);
    const bool plotMode = mode == РежимТаблицы::Участки;
    const bool word = mode == РежимТаблицы::Word;

    m_frame1 = new QGroupBox(QStringLiteral("Столбцы"), this);
    m_frame1->setObjectName("Frame1");
    auto* columns = new QGridLayout(m_frame1);
    // Each column has two editors, a combo of letters and a plain line, and the mode decides which
    // is visible. The index follows the labels below: 0 is X, 1 is Y and 2 the point designation.
    for (size_t k = 0; k < 3; ++k) {
        m_c1[k] = new QComboBox(m_frame1);
        m_c1[k]->setObjectName(QStringLiteral("C1_%1").arg(k));
        m_c1[k]->setEditable(true);
        m_c1[k]->setInsertPolicy(QComboBox::NoInsert);
        for (char16_t letter = u'A'; letter <= u'Z'; ++letter)
            m_c1[k]->addItem(QString(QChar(letter)));
        // Adding items has made "A" current. Clearing the index also clears the edit line, so the
        // stored column must be written afterwards; it need not be one of the listed letters.
        m_c1[k]->setCurrentIndex(-1);
        m_c1[k]->setEditText(m_form.Столбцы[k]);
        m_c1[k]->lineEdit()->installEventFilter(this);
        m_c1[k]->setMaximumWidth(70);
        m_t2[k] = new QLineEdit(m_form.Столбцы[k], m_frame1);
        m_t2[k]->setObjectName(QStringLiteral("T2_%1").arg(k));
        m_t2[k]->installEventFilter(this);
        m_t2[k]->setMaximumWidth(70);
        m_c1[k]->setVisible(!word);
        m_t2[k]->setVisible(word);
    }
    auto* label3 = new QLabel(QStringLiteral("Обозначение точки:"), m_frame1);
    label3->setObjectName("Label3");
    auto* labelX = new QLabel(QStringLiteral("X:"), m_frame1);
    labelX->setObjectName("Label1_0");
    auto* labelY = new QLabel(QStringLiteral("Y:"), m_frame1);
    labelY->setObjectName("Label1_1");
    // Both editors of a column share one cell. The hidden one takes no space, so the grid looks
    // the same in either mode.
    auto placeColumn = [&](size_t k, int row, int col) {
        auto* cell = new QHBoxLayout;
        cell->addWidget(m_c1[k]);
        cell->addWidget(m_t2[k]);
        columns->addLayout(cell, row, col);
    };
    columns->addWidget(label3, 0, 0, 1, 3);
    placeColumn(2, 0, 3);
    columns->addWidget(labelX, 1, 0);
    placeColumn(0, 1, 1);
    columns->addWidget(labelY, 1, 2, Qt::AlignRight);
    placeColumn(1, 1, 3);

    m_frame2 = new QGroupBox(QStringLiteral("Строки"), this);
    m_frame2->setObjectName("Frame2");
    auto* rows = new QGridLayout(m_frame2);
    auto* label2 = new QLabel(QStringLiteral("Начать со строки:"), m_frame2);
    label2->setObjectName("Label2");
    // Index 0 is the first row to import and index 1 the last.
    for (size_t k = 0; k < 2; ++k) {
        m_text1[k] = new QLineEdit(k == 0 ? m_form.ПерваяСтрока : m_form.ПоследняяСтрока, m_frame2);
        m_text1[k]->setObjectName(QStringLiteral("Text1_%1").arg(k));
        m_text1[k]->installEventFilter(this);
        m_text1[k]->setMaximumWidth(80);
    }
    m_o1[0] = new QRadioButton(m_form.ПодписьДоКонца(), m_frame2);
    m_o1[0]->setObjectName("O1_0");
    m_o1[1] = new QRadioButton(QStringLiteral("до строки:"), m_frame2);
    m_o1[1]->setObjectName("O1_1");
    auto* group = new QButtonGroup(this);
    // The ids are what the idClicked handler receives: 0 means "to the end" and 1 "up to the row".
    group->addButton(m_o1[0], 0);
    group->addButton(m_o1[1], 1);
    rows->addWidget(label2, 0, 0);
    rows->addWidget(m_text1[0], 0, 1);
    rows->addWidget(m_o1[0], 1, 0, 1, 2);
    rows->addWidget(m_o1[1], 2, 0);
    rows->addWidget(m_text1[1], 2, 1);

    m_frame4 = new QGroupBox(QStringLiteral("Выберите участок"), this);
    m_frame4->setObjectName("Frame4");
    m_cm1 = new QComboBox(m_frame4);
    m_cm1->setObjectName("Cm1");
    m_cm1->setMinimumWidth(160);
    // Items are added in the order of plots, and m_form gets the same list, so the combo's index
    // also identifies the plot in m_form.Участки.
    for (const УчастокОбъектов& plot : plots)
        m_cm1->addItem(plot.Имя, QVariant::fromValue(plot.Номер));
    // An empty list leaves nothing selected.
    m_cm1->setCurrentIndex(plots.empty() ? -1 : 0);
    auto* plotLayout = new QVBoxLayout(m_frame4);
    plotLayout->addWidget(m_cm1);
    m_form.Участки = plots;

    const КнопкиДиалогаИмпорта buttons = СоздатьКнопкиДиалогаИмпорта(this, currentDescriptions().ВерсияXML());
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    auto* left = new QVBoxLayout;
    left->addWidget(m_frame1);
    left->addWidget(m_frame2);
    left->addWidget(m_frame4);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(buttons.layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The plot frame and the two table frames exclude each other.
    m_frame1->setVisible(!plotMode);
    m_frame2->setVisible(!plotMode);
    m_frame4->setVisible(plotMode);

    m_o1[m_form.ДоКонца ? 0 : 1]->setChecked(true);
    // Called by hand because idClicked answers clicks only, not the setChecked() above.
    showEnabled();
    connect(group, &QButtonGroup::idClicked, this, [this](int id) {
        m_form.ДоКонца = id == 0;
        showEnabled();
    });
    connect(m_ok, &QPushButton::clicked, this, &TableImportDialog::accepted);
}

// Returns the editor that belongs to the mode, the same one accepted() reads; k must be 0 to 2.
QWidget* TableImportDialog::columnBox(int k) const {
    if (m_form.Режим() == РежимТаблицы::Word)
        return m_t2[static_cast<size_t>(k)];
    return m_c1[static_cast<size_t>(k)];
}

void TableImportDialog::showEnabled() { m_text1[1]->setEnabled(m_form.ПоследняяДоступна()); }

// Checks key presses that reach the watched edit lines. Returning true drops the key, and
// returning false lets the edit line handle it.
bool TableImportDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Keys without text, such as arrows, and keys that leave a field, close the window or form
    // shortcuts pass unchecked. Text pasted with Ctrl+V is therefore not examined here. Backspace
    // normally carries a control character as its text, so it does go on to the checks below.
    if (text.isEmpty() || key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return ||
        key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return QDialog::eventFilter(watched, event);
    const QChar typed = text.front();
    bool letterBox = false;
    // Only the edit lines of the column combos count as letter boxes. The row fields and the plain
    // column lines of the Word mode fall through to the number check.
    for (QComboBox* box : m_c1)
        letterBox = letterBox || watched == box->lineEdit();
    if (letterBox) {
        const auto letter = ФормаEx::КлавишаСтолбца(typed);
        if (!letter) {
            QApplication::beep();
            statusSink().showStatus(ФормаEx::НужнаБуква);
            return true;
        }
        if (*letter != typed) {
            // The character from КлавишаСтолбца differs from the key, so it is inserted here and
            // the key dropped; otherwise both would end up in the field.
            static_cast<QLineEdit*>(watched)->insert(QString(*letter));
            return true;
        }
        return false;
    }
    if (!ФормаEx::КлавишаЧисла(typed)) {
        QApplication::beep();
        statusSink().showStatus(ФормаEx::НужноЧисло);
        return true;
    }
    return false;
}

void TableImportDialog::accepted() {
    // Picking a plot needs no settings, so this branch ends before m_form.OK(). The index must be
    // stored first, since the plot number is asked from m_form right after it.
    if (m_form.Режим() == РежимТаблицы::Участки) {
        m_form.ВыбранУчасток = m_cm1->currentIndex();
        m_plotNumber = m_form.НомерУчастка();
        m_confirmed = true;
        accept();
        return;
    }
    const bool word = m_form.Режим() == РежимТаблицы::Word;
    // Reads the set of editors visible in this mode; the hidden set still holds its initial text.
    for (size_t k = 0; k < 3; ++k)
        m_form.Столбцы[k] = word ? m_t2[k]->text() : m_c1[k]->currentText();
    m_form.ПерваяСтрока = m_text1[0]->text();
    m_form.ПоследняяСтрока = m_text1[1]->text();
    // A returned text is the reason for refusal. It is shown, and the window stays open with the
    // entries intact and m_confirmed still false.
    if (const auto refusal = m_form.OK(m_settings)) {
        prompter().message(*refusal, MessageButtons::Ok, MessageIcon::Warning, НазваниеПрограммы);
        return;
    }
    m_confirmed = true;
    accept();
}

bool ОкноТаблицы::ПоказатьСтолбцы(РежимТаблицы mode, НастройкиИмпортаТаблиц& settings) {
    TableImportDialog dialog(mode, settings, {}, m_parent);
    dialog.exec();
    if (!dialog.confirmed())
        return false;
    // The caller's settings are replaced only here, so a cancelled window leaves them as they
    // were.
    settings = dialog.settings();
    return true;
}

std::optional<qint64> ОкноТаблицы::ВыбратьУчасток(const std::vector<УчастокОбъектов>& plots) {
    // The constructor requires settings in every mode. In this one accepted() returns before
    // passing them to m_form.OK().
    TableImportDialog dialog(РежимТаблицы::Участки, настройкиИмпортаТаблиц(), plots, m_parent);
    dialog.exec();
    // An empty result stands for a cancelled choice, so it cannot be confused with a plot number.
    if (!dialog.confirmed())
        return std::nullopt;
    return dialog.plotNumber();
}
