/*
 * Creates the OK, Cancel and Help column shared by the import dialogs, wires Cancel and Help, and
 * returns the parts the caller still has to connect or place in its own layout.
 */
#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "import/widgets/DialogButtons.h"

#include "app/ShellServices.h"

КнопкиДиалогаИмпорта СоздатьКнопкиДиалогаИмпорта(QDialog* dialog, int версияXML, bool снизу) {
    КнопкиДиалогаИмпорта buttons;
    buttons.ok = new QPushButton(QStringLiteral("OK"), dialog);
    buttons.ok->setObjectName("OKButton");
    buttons.ok->setDefault(true);
    buttons.cancel = new QPushButton(QStringLiteral("Отмена"), dialog);
    buttons.cancel->setObjectName("CancelButton");
    auto* help = new QPushButton(QStringLiteral("Помощь"), dialog);
    help->setObjectName("Комманда2");
    buttons.layout = new QVBoxLayout;
    // The stretch takes up the spare height: added before the buttons it pushes them down, added
    // after them it holds them at the top.
    if (снизу)
        buttons.layout->addStretch();
    buttons.layout->addWidget(buttons.ok);
    buttons.layout->addWidget(buttons.cancel);
    buttons.layout->addWidget(help);
    if (!снизу)
        buttons.layout->addStretch();
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // The version is captured by value, so Help keeps using the one given at creation.
    QObject::connect(help, &QPushButton::clicked, dialog, [версияXML] { ОткрытьРуководство(версияXML, QStringLiteral("Import")); });
    return buttons;
}
