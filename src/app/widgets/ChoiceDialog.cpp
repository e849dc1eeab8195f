/*
 * Shows a modal dialog in which the user picks one entry of a drop-down list. The caller fills the
 * list with addEntry and may set the frame caption and the selected entry before showing it. On
 * OK, confirm copies the choice to the dialog's members and to the program-wide variables, then
 * closes. Cancelling writes none of these, so the variables keep their earlier values and the
 * caller must look at the dialog's outcome before using them.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/widgets/ChoiceDialog.h"

#include "app/Globals.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

FrmInput::FrmInput(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmInput"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    m_frame = new QGroupBox(QStringLiteral("Выберите вид межевого плана:"), this);
    m_frame->setObjectName(QStringLiteral("Frame6"));
    m_est = new QComboBox(m_frame);
    m_est->setObjectName(QStringLiteral("Est"));
    m_est->setEditable(false);
    m_est->setMinimumWidth(273);
    auto* frameLayout = new QVBoxLayout(m_frame);
    frameLayout->setContentsMargins(16, 12, 16, 12);
    frameLayout->addWidget(m_est);

    m_ok = new QPushButton(QStringLiteral("ОК"), this);
    m_ok->setObjectName(QStringLiteral("bPrint"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Отмена"), this);
    m_cancel->setObjectName(QStringLiteral("bCancel"));
    m_help = new QPushButton(QStringLiteral("Помощь"), this);
    m_help->setObjectName(QStringLiteral("Комманда2"));
    for (QPushButton* b : {m_ok, m_cancel, m_help})
        b->setMinimumWidth(81);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_frame);
    layout->addLayout(buttons);
    // Ties the dialog to its layout's size hint, so it follows a longer caption set later while
    // the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_ok, &QPushButton::clicked, this, &FrmInput::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_help, &QPushButton::clicked, this, &FrmInput::help);
}

void FrmInput::setFrameCaption(const QString& caption) { m_frame->setTitle(caption); }

// The number travels as the item's user data, and confirm reports it as the choice instead of the
// row index.
void FrmInput::addEntry(const QString& text, int itemData) { m_est->addItem(text, itemData); }

void FrmInput::selectEntry(int index) { m_est->setCurrentIndex(index); }

void FrmInput::confirm() {
    const int i = m_est->currentIndex();
    // The index is -1 when the list is empty or nothing is selected; the dialog then stays open
    // and no result is written.
    if (i < 0) {
        prompter().message(QStringLiteral("Выберите значение из списка!"), MessageButtons::Ok, MessageIcon::Warning);
        m_est->setFocus();
        return;
    }
    m_choice = m_est->itemData(i).toInt();
    m_value = QString::number(m_choice);
    m_text = m_est->itemText(i);
    m_confirmed = true;
    ::ВыборДиалога = m_choice;
    ::ЗначениеДляДиалога = m_value;
    ::ТекстДляДиалога = m_text;
    // Comes last because it closes the dialog, and the caller may read the results straight
    // afterwards.
    accept();
}

void FrmInput::help() {
    const std::function<void()>* command = HelpCommand::installed();
    // Both the pointer and the function are tested, since calling an empty std::function throws.
    if (command && *command) {
        (*command)();
        return;
    }
    const QString line = QStringLiteral("Команда \"Помощь\" пока недоступна.");
    statusSink().showStatus(line);
    prompter().message(line, MessageButtons::Ok, MessageIcon::Information);
}
