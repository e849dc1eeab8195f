/*
 * Runs a modal question that shows a file's first rows read in two ways and returns the reading
 * the user picks. The constructor takes its captions and cell texts from the question object,
 * builds one framed table per reading, and evens out the two tables once both are filled. A click
 * on a reading's button stores that reading's index and closes the window. Cancelling stores
 * nothing, so the caller receives an empty optional.
 */
#include <algorithm>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "coordimport/widgets/ColumnsQuestionDialog.h"

namespace {

// The table of the sample rows under one reading: the row's number, its designation, X, Y and
// what is left unread.
QTableWidget* таблицаПрочтения(const ВопросСтолбцов& question, int k, QWidget* parent) {
    // The order is tied to the cells filled below: the row number goes to column 0 and the four
    // texts of the reading go to columns 1 to 4.
    const QStringList headers{QStringLiteral("Строка"), QStringLiteral("Обозначение"), QStringLiteral("X"),
                              QStringLiteral("Y"), QStringLiteral("Не читается")};
    auto* table = new QTableWidget(static_cast<int>(question.образцы.size()), headers.size(), parent);
    table->setObjectName(QStringLiteral("reading%1").arg(k));
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    // With both scroll bars off, a cell outside the visible area could not be reached, so
    // выровнять later gives the table room for its whole content.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int r = 0; r < table->rowCount(); ++r) {
        const СтрокаФайла& row = question.образцы[static_cast<size_t>(r)];
        const std::array<QString, 4> read = question.прочтение(k, row);
        table->setItem(r, 0, new QTableWidgetItem(QString::number(row.номер)));
        for (int c = 0; c < 4; ++c)
            table->setItem(r, c + 1, new QTableWidgetItem(read[static_cast<size_t>(c)]));
        // X and Y stand in table columns 2 and 3, one further than in the reading, because the row
        // number comes first.
        for (const int c : {2, 3})
            table->item(r, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Widths can be fitted to the texts only after the cells exist; выровнять starts from these
    // widths.
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// The two tables with the same column widths, each shown whole, without scrolling.
void выровнять(const std::array<QTableWidget*, 2>& tables) {
    // Both tables are built from the same header list, so the column count of the first holds for
    // the second.
    const int columns = tables[0]->columnCount();
    int width = tables[0]->frameWidth() * 2;
    for (int c = 0; c < columns; ++c) {
        // The wider of the two columns wins, plus 12 pixels of air: widths 40 and 55 give 67 in
        // both tables, so the same column lines up in the two readings.
        const int widest = std::max(tables[0]->columnWidth(c), tables[1]->columnWidth(c)) + 12;
        for (QTableWidget* table : tables)
            table->setColumnWidth(c, widest);
        width += widest;
    }
    for (QTableWidget* table : tables) {
        // The height is the sum of both frame edges, the header and each row, with nothing left
        // over for an empty strip below.
        int height = table->frameWidth() * 2 + table->horizontalHeader()->sizeHint().height();
        for (int r = 0; r < table->rowCount(); ++r)
            height += table->rowHeight(r);
        // The width is only a minimum, so the stretched last section can take up extra space,
        // while the height is fixed from both sides.
        table->setMinimumSize(width, height);
        table->setMaximumHeight(height);
    }
}

}  // namespace

ColumnsQuestionDialog::ColumnsQuestionDialog(const ВопросСтолбцов& question, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("ColumnsQuestion");
    setWindowTitle(QStringLiteral("Столбцы файла"));
    setModal(true);

    QString where = QStringLiteral("«%1»").arg(question.файл);
    if (!question.место.isEmpty())
        where += QStringLiteral(" (%1)").arg(question.место);
    // Both values go into one arg call, which replaces %1 and %2 in a single pass; a file name
    // that itself contains "%2" is therefore not filled in again.
    m_label = new QLabel(QStringLiteral("В файле %1 нет заголовка столбцов, и по числам нельзя понять, что стоит в "
                                        "%2: обозначение точки или координата X. Ниже первые строки файла, прочитанные "
                                        "так и так. Выберите, как читать файл.")
                             .arg(where, question.буквами ? QStringLiteral("столбце %1").arg(буквыСтолбца(question.спорный()))
                                                          : QStringLiteral("поле %1").arg(question.спорный())),
                         this);
    m_label->setObjectName("questionLabel");
    m_label->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    for (int k = 0; k < 2; ++k) {
        auto* frame = new QGroupBox(question.описание(k), this);
        frame->setObjectName(QStringLiteral("readingFrame%1").arg(k));
        auto* inner = new QVBoxLayout(frame);
        m_tables[static_cast<size_t>(k)] = таблицаПрочтения(question, k, frame);
        inner->addWidget(m_tables[static_cast<size_t>(k)]);
        auto* button = new QPushButton(question.кнопка(k), frame);
        button->setObjectName(QStringLiteral("readingButton%1").arg(k));
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(button);
        inner->addLayout(row);
        m_frames[static_cast<size_t>(k)] = frame;
        m_buttons[static_cast<size_t>(k)] = button;
        layout->addWidget(frame);
        // The index is captured by value because k changes with the loop, and it is stored before
        // accept() ends exec(), so chosen() is ready when the caller reads it.
        connect(button, &QPushButton::clicked, this, [this, k] {
            m_chosen = k;
            accept();
        });
    }
    // This has to follow the loop, since it compares the tables of both readings.
    выровнять(m_tables);
    m_cancel = new QPushButton(QStringLiteral("Отмена"), this);
    m_cancel->setObjectName("CancelButton");
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_cancel);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Enter takes the reading the rows favour.
    QPushButton* proposed = m_buttons[static_cast<size_t>(question.предложено)];
    // Focus goes to the same button because a push button in a dialog takes over Enter when it is
    // focused. The proposed index must be 0 or 1, as it selects from two buttons.
    proposed->setDefault(true);
    proposed->setFocus();
    // The wrapped label is held to the wider frame so that its long text does not stretch the
    // window. The frames' size hints are right only after the tables have been sized.
    m_label->setMaximumWidth(std::max(m_frames[0]->sizeHint().width(), m_frames[1]->sizeHint().width()));
}

// The result of exec() is not needed: an empty chosen() already stands for a cancelled or closed
// window.
std::optional<int> ОкноСтолбцов::Спросить(const ВопросСтолбцов& question) {
    ColumnsQuestionDialog dialog(question, m_parent);
    dialog.exec();
    return dialog.chosen();
}
