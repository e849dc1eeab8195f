/*
 * Lets the user narrow a list of documents by two filters and pick one. The lists, the selected
 * positions and the details text all come from m_выбор; the dialog passes it the index chosen in a
 * box and shows what it then answers. A changed filter refills all three boxes, while a chosen
 * document renews only the details. Confirming stores the index before the dialog closes, for the
 * caller to read afterwards.
 */
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/widgets/frmInsertXml.h"

#include "platform/Prompter.h"

namespace {

void заполнить(QComboBox* box, const QList<ВыборДокументаИзСписка::Пункт>& items, int selected) {
    box->clear();
    for (const auto& item : items)
        box->addItem(item.текст, item.данные);
    // Set last, because a combo box selects its first item by itself when one is added to an empty
    // list; a position of -1 leaves nothing selected.
    box->setCurrentIndex(selected);
}

}  // namespace

frmInsertXml::frmInsertXml(QList<ВыборДокументаИзСписка::Строка> хранилище, std::function<void()> help,
                           QWidget* parent)
    : QDialog(parent), m_выбор(std::move(хранилище)) {
    setWindowTitle(QStringLiteral("Выберите документ из списка"));
    setObjectName(QStringLiteral("frmInsertXml"));

    auto* frame1 = new QGroupBox(QStringLiteral("Настроить фильтры:"), this);
    auto* filters = new QGridLayout(frame1);
    m_razdel = new QComboBox(frame1);
    m_pole = new QComboBox(frame1);
    for (QComboBox* box : {m_razdel, m_pole})
        box->setMinimumWidth(273);
    filters->addWidget(new QLabel(QStringLiteral("Вкладка:"), frame1), 0, 0);
    filters->addWidget(m_razdel, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("Поле / таблица:"), frame1), 1, 0);
    filters->addWidget(m_pole, 1, 1);

    auto* frame2 = new QGroupBox(QStringLiteral("Выберите документ:"), this);
    auto* docs = new QVBoxLayout(frame2);
    m_doc = new QComboBox(frame2);
    m_doc->setMinimumWidth(361);
    docs->addWidget(m_doc);

    auto* frame3 = new QGroupBox(QStringLiteral("Сведения о выбранном документе:"), this);
    auto* details = new QVBoxLayout(frame3);
    m_lRazdel = new QLabel(frame3);
    m_lRazdel->setWordWrap(true);
    m_lRazdel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lRazdel->setFixedWidth(246);
    // The fixed-size dialog does not grow with a wrapped caption: room for seven lines.
    m_lRazdel->setMinimumHeight(m_lRazdel->fontMetrics().lineSpacing() * 7);
    details->addWidget(m_lRazdel);
    details->addStretch();

    auto* bPrint = new QPushButton(QStringLiteral("ОК"), this);
    bPrint->setDefault(true);
    auto* bCancel = new QPushButton(QStringLiteral("Отмена"), this);
    auto* helpButton = new QPushButton(QStringLiteral("Помощь"), this);
    helpButton->setVisible(static_cast<bool>(help));

    auto* left = new QVBoxLayout;
    left->addWidget(frame1);
    left->addWidget(frame2);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(frame3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bPrint);
    buttons->addWidget(bCancel);
    buttons->addStretch();
    buttons->addWidget(helpButton);
    buttons->addStretch(2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // The layout holds the dialog at its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    показать();
    // The activated signal comes only from a choice by the user, so the clearing and selecting
    // done in показать() do not call these slots again.
    connect(m_razdel, &QComboBox::activated, this, &frmInsertXml::razdel_Click);
    connect(m_pole, &QComboBox::activated, this, &frmInsertXml::pole_Click);
    connect(m_doc, &QComboBox::activated, this, &frmInsertXml::doc_Click);
    connect(bPrint, &QPushButton::clicked, this, &frmInsertXml::bPrint_Click);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The lambda keeps its own copy of help, as the constructor's parameter is gone by the time
    // the button is pressed.
    if (help)
        connect(helpButton, &QPushButton::clicked, this, [help] { help(); });
}

void frmInsertXml::показать() {
    заполнить(m_razdel, m_выбор.вкладки(), m_выбор.вкладка());
    // Read again after each filter change, selected positions included, so the boxes cannot show a
    // position that belongs to an earlier list.
    заполнить(m_pole, m_выбор.поля(), m_выбор.поле());
    заполнить(m_doc, m_выбор.документы(), m_выбор.документ());
    m_lRazdel->setText(m_выбор.сведения());
}

void frmInsertXml::razdel_Click(int index) {
    m_выбор.выбратьВкладку(index);
    показать();
}

void frmInsertXml::pole_Click(int index) {
    m_выбор.выбратьПоле(index);
    показать();
}

void frmInsertXml::doc_Click(int index) {
    m_выбор.выбратьДокумент(index);
    // The lists stay as they are, and the box already shows the item picked.
    m_lRazdel->setText(m_выбор.сведения());
}

void frmInsertXml::bPrint_Click() {
    const std::optional<int> chosen = m_выбор.выбор();
    // Without a choice the dialog stays open with the focus on the document list, and the stored
    // result is left untouched.
    if (!chosen) {
        prompter().message(QStringLiteral("Выберите значение из списка!"), MessageButtons::Ok, MessageIcon::Warning);
        m_doc->setFocus();
        return;
    }
    // Both results are set before accept(), so they are in place for whatever runs on its signals
    // or after exec() returns. Cancelling goes straight to reject() and leaves -1 and false in a
    // new dialog.
    m_выборДиалога = *chosen;
    m_подтвержден = true;
    accept();
}
