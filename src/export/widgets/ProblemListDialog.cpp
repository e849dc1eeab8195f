/*
 * Shows the findings of an export in a modal window and turns the user's answer into a decision to
 * write the document or not. The constructor fills the list and, row for row, m_places, from which
 * currentChanged and goToPlace take the place behind a row. goToPlace only stores the chosen place
 * and closes the window; the jump itself is made by записатьНесмотряНаОшибки after exec() has
 * returned.
 */
#include <QApplication>
#include <QDialogButtonBox>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "export/widgets/ProblemListDialog.h"

ProblemListDialog::ProblemListDialog(const QString& heading, const std::vector<ExportProblem>& problems,
                                     QWidget* parent, bool writable)
    : QDialog(parent), m_list(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Проверка электронного документа"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    top->addWidget(icon, 0, Qt::AlignTop);
    m_heading = new QLabel(heading + QStringLiteral("\n") +
                               QStringLiteral("Замечаний: %1").arg(qsizetype(problems.size())),
                           this);
    m_heading->setWordWrap(true);
    top->addWidget(m_heading, 1);
    layout->addLayout(top);
    m_list->setWordWrap(true);
    m_list->setAlternatingRowColors(true);
    const std::vector<ExportProblem> ordered = ПорядокЗамечаний(problems);
    for (size_t i = 0; i < ordered.size(); ++i) {
        const ExportProblem& p = ordered[i];
        // The heading comes where a finding with нетФайла follows one without it, so a list that
        // starts with such findings gets none there.
        if (p.нетФайла && i > 0 && !ordered[i - 1].нетФайла) {
            // The files not on disk under a line of their own, which leads nowhere.
            auto* heading = new QListWidgetItem(ЗаголовокНенайденныхФайлов);
            heading->setFlags(Qt::ItemIsEnabled);
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
            m_list->addItem(heading);
            // The heading takes an entry too, otherwise the rows after it would point to their
            // neighbours' places. Two ordinary findings and one missing file give four rows and
            // four entries.
            m_places.push_back(ExportOrigin());
        }
        const QString place = describePlace(p.where);
        auto* item = new QListWidgetItem(place.isEmpty() ? p.text : place + QStringLiteral(":\n    ") + p.text);
        item->setToolTip(describeProblem(p));
        m_list->addItem(item);
        m_places.push_back(p.where);
    }
    // Counts findings, not rows, so headings are left out.
    m_problems = int(ordered.size());
    layout->addWidget(m_list, 1);
    auto* question = new QHBoxLayout;
    question->addWidget(new QLabel(writable ? ВопросЗаписи : ЗаписьНевозможна, this), 1);
    m_go = new QPushButton(QStringLiteral("Перейти к полю"), this);
    m_go->setToolTip(QStringLiteral("Закрыть список, не записывая файл, и показать выбранное место в плане"));
    m_go->setAutoDefault(false);
    // Stays disabled until currentChanged meets a row that has a place.
    m_go->setEnabled(false);
    question->addWidget(m_go);
    layout->addLayout(question);
    auto* buttons = new QDialogButtonBox(this);
    m_yes = buttons->addButton(QStringLiteral("Да"), QDialogButtonBox::YesRole);
    m_no = buttons->addButton(QStringLiteral("Нет"), QDialogButtonBox::NoRole);
    // Enter answers "Нет", so a document with findings is not written by a stray key press.
    m_no->setDefault(true);
    if (!writable) {
        m_yes->hide();
        m_no->setText(QStringLiteral("Закрыть"));
    }
    m_no->setFocus();
    connect(m_yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_no, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_go, &QPushButton::clicked, this, &ProblemListDialog::goToPlace);
    connect(m_list, &QListWidget::currentRowChanged, this, &ProblemListDialog::currentChanged);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &ProblemListDialog::goToPlace);
    layout->addWidget(buttons);
    resize(760, 480);
}

int ProblemListDialog::problemCount() const { return m_problems; }

// The current row is -1 when none is chosen, hence the range check before m_places is read.
void ProblemListDialog::currentChanged() {
    const int row = m_list->currentRow();
    m_go->setEnabled(row >= 0 && size_t(row) < m_places.size() && !m_places[size_t(row)].isNull());
}

void ProblemListDialog::goToPlace() {
    // A double click arrives here whatever the button's state, so a row without a place is stopped
    // by this check.
    if (!m_go->isEnabled())
        return;
    m_chosen = m_places[size_t(m_list->currentRow())];
    // Going to a field counts as a refusal to write; the caller tells it from a plain "Нет" by
    // chosenPlace().
    reject();
}

bool DialogProblemList::записатьНесмотряНаОшибки(const QString& заголовок,
                                                 const std::vector<ExportProblem>& замечания, bool можноЗаписать) {
    ProblemListDialog dialog(заголовок, замечания, QApplication::activeWindow(), можноЗаписать);
    if (!m_jump)
        dialog.goButton()->hide();
    // Even an accepted dialog gives false when the document cannot be written.
    if (dialog.exec() == QDialog::Accepted)
        return можноЗаписать;
    // The modal loop has ended by now, so the jump does not run under the dialog.
    if (m_jump && !dialog.chosenPlace().isNull())
        m_jump(dialog.chosenPlace());
    return false;
}
