#include "export/widgets/ProblemListDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

ProblemListDialog::ProblemListDialog(const QString& heading, const std::vector<ExportProblem>& problems,
                                     QWidget* parent)
    : QDialog(parent), m_list(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Проверка электронного документа"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    top->addWidget(icon, 0, Qt::AlignTop);
    auto* text = new QLabel(heading + QStringLiteral("\n") +
                                QStringLiteral("Замечаний: %1").arg(qsizetype(problems.size())),
                            this);
    text->setWordWrap(true);
    top->addWidget(text, 1);
    layout->addLayout(top);
    m_list->setWordWrap(true);
    m_list->setAlternatingRowColors(true);
    for (const ExportProblem& p : problems) {
        const QString place = describePlace(p.where);
        auto* item = new QListWidgetItem(place.isEmpty() ? p.text : place + QStringLiteral(":\n    ") + p.text);
        item->setToolTip(describeProblem(p));
        m_list->addItem(item);
    }
    layout->addWidget(m_list, 1);
    layout->addWidget(new QLabel(ВопросЗаписи, this));
    auto* buttons = new QDialogButtonBox(this);
    m_yes = buttons->addButton(QStringLiteral("Да"), QDialogButtonBox::YesRole);
    m_no = buttons->addButton(QStringLiteral("Нет"), QDialogButtonBox::NoRole);
    m_no->setDefault(true);
    m_no->setFocus();
    connect(m_yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_no, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(760, 480);
}

int ProblemListDialog::problemCount() const { return m_list->count(); }

bool DialogProblemList::записатьНесмотряНаОшибки(const QString& заголовок,
                                                 const std::vector<ExportProblem>& замечания) {
    ProblemListDialog dialog(заголовок, замечания, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}
