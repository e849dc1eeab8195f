/*
 * Lists the symbols of СимволыВставки() and hands back the text of the chosen one through
 * выбранныйСимвол(). The row is the link between the two: the constructor adds the names in table
 * order, and accept() uses the current row as the index into the same table.
 */
#include <QListWidget>
#include <QPushButton>

#include "print/widgets/SymbolDialog.h"

#include "app/Globals.h"
#include "app/ShellServices.h"
#include "model/XmlVersion.h"
#include "print/FontAndSymbolChoice.h"
#include "print/widgets/PrintDialogs.h"

SymbolDialog::SymbolDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_list(new QListWidget(this)),
      m_ok(КнопкаДиалогаПечати(this, QStringLiteral("OK"), "OKButton", 2760, 120)),
      m_cancel(КнопкаДиалогаПечати(this, QStringLiteral("Отмена"), "CancelButton", 2760, 600)),
      m_help(КнопкаДиалогаПечати(this, QStringLiteral("Помощь"), "HelpButton", 2760, 1080)) {
    setObjectName(QStringLiteral("frmSim"));
    setWindowTitle(QStringLiteral("Вставка символа"));
    setFixedSize(ИзТвипов(2760 + 1215 + 120), ИзТвипов(120 + 2985 + 120));
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setGeometry(ИзТвипов(120), ИзТвипов(120), ИзТвипов(2535), ИзТвипов(2985));
    m_ok->setDefault(true);

    for (const СимволСписка& symbol : СимволыВставки())
        m_list->addItem(symbol.имя);
    // A remembered row outside the list leaves the dialog without a selection.
    if (ПоследнийСимвол() >= 0 && ПоследнийСимвол() < m_list->count())
        m_list->setCurrentRow(ПоследнийСимвол());
    connect(m_list, &QListWidget::itemDoubleClicked, this, &SymbolDialog::accept);
    connect(m_ok, &QPushButton::clicked, this, &SymbolDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &SymbolDialog::reject);
    connect(m_help, &QPushButton::clicked, this, [] { ОткрытьРуководство(ВерсияXML(), QStringLiteral("Printing")); });
    ПоЦентруЭкрана(this);
}

void SymbolDialog::accept() {
    m_символ.clear();
    const int row = m_list->currentRow();
    // currentRow() is -1 with nothing selected; OK then counts as a cancel, with an empty text.
    if (row < 0 || row >= СимволыВставки().size()) {
        QDialog::reject();
        return;
    }
    m_символ = СимволыВставки()[row].текст;
    // Remembered only on a confirmed choice, so cancelling does not change the row the next dialog
    // starts on.
    ЗапомнитьПоследнийСимвол(row);
    QDialog::accept();
}

void SymbolDialog::reject() {
    m_символ.clear();
    QDialog::reject();
}
