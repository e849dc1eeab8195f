/*
 * Shows a font list beside a live sample and keeps the outcome in m_имяШрифта. The constructor
 * fills the list, connects the signals and only then selects the starting row, so the first sample
 * is drawn by the same path as a later click. accept() and reject() end exec(), after which the
 * caller reads имяШрифта().
 */
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "print/widgets/FontDialog.h"

#include "app/Globals.h"
#include "app/ShellServices.h"
#include "model/XmlVersion.h"
#include "print/FontAndSymbolChoice.h"
#include "print/widgets/PrintDialogs.h"

FontDialog::FontDialog(const QString& имяШрифта, QWidget* parent, const QStringList& families)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_имяШрифта(имяШрифта),
      m_list(new QListWidget(this)),
      m_ok(КнопкаДиалогаПечати(this, QStringLiteral("OK"), "OKButton", 3480, 120)),
      m_cancel(КнопкаДиалогаПечати(this, QStringLiteral("Отмена"), "CancelButton", 3480, 600)),
      m_help(КнопкаДиалогаПечати(this, QStringLiteral("Помощь"), "HelpButton", 3480, 1080)),
      m_sample(new QLabel(this)) {
    setObjectName(QStringLiteral("frmFont"));
    setWindowTitle(QStringLiteral("Выбор шрифта"));
    // The margins are part of the sums: 4815 x 4335 twips become 321 x 289 pixels.
    setFixedSize(ИзТвипов(120 + 4575 + 120), ИзТвипов(3240 + 975 + 120));

    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setGeometry(ИзТвипов(120), ИзТвипов(120), ИзТвипов(3255), ИзТвипов(2985));
    m_sample->setObjectName(QStringLiteral("Label1"));
    m_sample->setGeometry(ИзТвипов(120), ИзТвипов(3240), ИзТвипов(4575), ИзТвипов(975));
    m_sample->setFrameShape(QFrame::Box);
    m_sample->setAlignment(Qt::AlignCenter);
    QFont sampleFont = m_sample->font();
    sampleFont.setPointSize(12);
    m_sample->setFont(sampleFont);
    m_ok->setDefault(true);

    if (m_имяШрифта.isEmpty())
        m_имяШрифта = ШрифтПоУмолчанию;
    // The fonts installed in the system take the place of the printer's.
    m_list->addItems(СписокШрифтов(families.isEmpty() ? QFontDatabase::families() : families));
    // Connected before setCurrentRow below, so that choosing the starting row already fills the
    // sample.
    connect(m_list, &QListWidget::currentRowChanged, this, &FontDialog::showSample);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &FontDialog::accept);
    connect(m_ok, &QPushButton::clicked, this, &FontDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &FontDialog::reject);
    connect(m_help, &QPushButton::clicked, this, [] { ОткрытьРуководство(ВерсияXML(), QStringLiteral("Printing")); });
    // The names are read back from the list itself, so the index found in them is also the row to
    // select.
    const QStringList names = [this] {
        QStringList list;
        for (int i = 0; i < m_list->count(); ++i)
            list << m_list->item(i)->text();
        return list;
    }();
    m_list->setCurrentRow(ВыбранныйШрифт(names, m_имяШрифта));
    ПоЦентруЭкрана(this);
}

void FontDialog::showSample() {
    const QListWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    m_sample->setText(item->text() + QStringLiteral("\nОбразец шрифта"));
    // Starting from the label's own font keeps the 12 points set in the constructor; only the
    // family changes.
    QFont font = m_sample->font();
    font.setFamily(item->text());
    m_sample->setFont(font);
}

void FontDialog::accept() {
    m_имяШрифта.clear();
    const QListWidgetItem* item = m_list->currentItem();
    // With no current row the dialog ends as rejected and the name is left empty, whereas Cancel
    // keeps the starting name.
    if (!item) {
        QDialog::reject();
        return;
    }
    m_имяШрифта = item->text();
    QDialog::accept();
}

void FontDialog::reject() {
    QDialog::reject();
}
