/*
 * Runs a modal window in which three lists choose source columns and a check box switches
 * automatic contour numbering. Changes go into the form object as they are made, and the form also
 * decides which lists are enabled. OK lets the form write its choices into the dialog's own
 * answers, which the wrapper copies to the caller after a confirmed close.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "coordimport/widgets/MifColumnsDialog.h"

#include "app/ShellServices.h"
#include "plan/CurrentDescriptions.h"

// The answers are the dialog's own copy, starting from ответыMIF(), so edits do not touch the
// caller's object while the window is open.
MifColumnsDialog::MifColumnsDialog(const ЗапросMIF& request, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_form(request), m_answers(ответыMIF()) {
    setObjectName("frmMIF");
    setWindowTitle(QStringLiteral("Параметры импорта из MapInfo"));
    setModal(true);

    auto* frame = new QFrame(this);
    frame->setObjectName("Frame1");
    frame->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(frame);
    const QString captions[3] = {QStringLiteral("Вставить обозначения точек из столбца:"),
                                 QStringLiteral("Вставить обозначения контуров из столбца:"),
                                 QStringLiteral("Вставить примечания из столбца:")};
    m_numberingBox = new QCheckBox(QStringLiteral("Автоматически нумеровать контуры"), frame);
    m_numberingBox->setObjectName("Check1");
    // The box stands right of its caption.
    m_numberingBox->setLayoutDirection(Qt::RightToLeft);
    // The grid row is counted apart from k because the check box takes a row of its own after the
    // second list: the lists stand in rows 0, 1 and 3, the box in row 2.
    int row = 0;
    for (size_t k = 0; k < 3; ++k) {
        auto* label = new QLabel(captions[k], frame);
        label->setObjectName(QStringLiteral("Label%1").arg(k + 1));
        auto* combo = new QComboBox(frame);
        combo->setObjectName(QStringLiteral("Combo%1").arg(k + 1));
        combo->addItems(m_form.Элементы());
        // The position is set before the signal is connected, so showing the initial choice does
        // not write back into the form.
        combo->setCurrentIndex(m_form.Позиции[k]);
        combo->setMinimumWidth(190);
        combo->setEnabled(m_form.Доступны[k]);
        label->setBuddy(combo);
        m_combo[k] = combo;
        grid->addWidget(label, row, 0);
        grid->addWidget(combo, row, 1);
        ++row;
        if (k == 1)
            grid->addWidget(m_numberingBox, row++, 0, Qt::AlignLeft);
        connect(combo, &QComboBox::currentIndexChanged, this, [this, k](int index) { m_form.Позиции[k] = index; });
    }
    // Set before the connection as well, so ЩелчокНумеровать runs for the user's changes and not
    // for the starting state.
    m_numberingBox->setChecked(m_form.Нумеровать);
    connect(m_numberingBox, &QCheckBox::toggled, this, [this](bool checked) {
        // The form must handle the change first, because the enabled state of the contour list is
        // read from it on the next line.
        m_form.ЩелчокНумеровать(checked);
        m_combo[1]->setEnabled(m_form.Доступны[1]);
    });

    m_help = new QPushButton(QStringLiteral("Помощь"), this);
    m_help->setObjectName("Комманда2");
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName("OKButton");
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Отмена"), this);
    m_cancel->setObjectName("CancelButton");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_help);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The name accepted means this class's private method here; it hides the QDialog signal of the
    // same name and itself calls accept().
    connect(m_ok, &QPushButton::clicked, this, &MifColumnsDialog::accepted);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_help, &QPushButton::clicked, this, [] { ОткрытьРуководство(currentDescriptions().ВерсияXML(), QStringLiteral("Import")); });
}

// The answers are filled and the flag is set before accept() lets exec() return. Nothing here can
// refuse the input, so OK closes the window.
void MifColumnsDialog::accepted() {
    m_form.OK(m_answers);
    m_confirmed = true;
    accept();
}

// On a cancelled or closed window the method returns false and leaves the caller's answers as they
// were.
bool ОкноMIF::Показать(const ЗапросMIF& request, ОтветыMIF& answers) {
    MifColumnsDialog dialog(request, m_parent);
    dialog.exec();
    if (!dialog.confirmed())
        return false;
    answers = dialog.answers();
    return true;
}
