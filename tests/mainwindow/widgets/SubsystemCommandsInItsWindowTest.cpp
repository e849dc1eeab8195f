#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>

#include "SmallCommandWindow.h"
#include "editor/widgets/ClipboardCommands.h"
#include "mainwindow/widgets/DocumentCopyCommand.h"
#include "mainwindow/widgets/PlanPlaceInWindow.h"
#include "mainwindow/widgets/SubsystemCommands.h"
#include "export/ExportDocument.h"
#include "export/widgets/ExportCommands.h"
#include "model/SectionTable.h"
#include "xmleditor/widgets/XmlEditorOpener.h"
#include "plan/ElementNumber.h"

namespace {

// The subsystems' commands over a small window of their own: every key lands in the window's
// registry, the objects that serve the program come back as the window's children.
TEST(SubsystemCommandsInItsWindow, EveryKeyIsRegisteredInTheWindowsRegistry) {
    SmallCommandWindow window;
    ExportCommands exports(window.plan);
    const SubsystemServices services = ЗарегистрироватьКомандыПодсистем(window, exports);
    for (const char* key :
         {"Calculate", "keyVVMR", "keyVKPT", "keyParameters", "keyCopyXML", "ImpXML", "ImpToch", "ImpMI", "keyView",
          "InsPic", "VstPic", "VstMP", "ImpPicMI", "Copy", "Paste", "PasteKey", "keyCopyFrom", "Print", "PrintOneOO",
          "PrintOneEx", "PrintChosen", "PrintOO", "wStick", "wStickOO", "keyPDF", "keyOpenTmp", "keyEDSMP", "keyREDS",
          "keyZipKPT", "keyMail", "btnRefresh", "btnInfo", "btnSend", "OpenEdit", "keyXCD", "keySendMail"})
        EXPECT_TRUE(window.registry.зарегистрирована(key)) << key;
    for (const QObject* child : {static_cast<QObject*>(services.clipboard), static_cast<QObject*>(services.documentCopy),
                                 static_cast<QObject*>(services.xmlEditor)}) {
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->parent(), window.окно());
    }
    EXPECT_NE(services.editorSigning, nullptr);
    EXPECT_NE(services.packageFiles, nullptr);
    EXPECT_NE(services.requestNumbers, nullptr);
    EXPECT_TRUE(static_cast<bool>(services.sendingStatus));
}

// A place of the plan shown in the small window: its tab selected and the window's first field
// given the focus; or the window's status says that the plan has no such tab.
TEST(SubsystemCommandsInItsWindow, APlaceOfThePlanIsShownInTheWindowOrSaidInItsStatus) {
    SmallCommandWindow window;
    ExportOrigin missing;
    missing.section = РазделОбразуемыеУчастки;
    missing.instance = 7;
    ПерейтиКМестуПлана(window, missing);
    ASSERT_FALSE(window.status.texts().isEmpty());
    EXPECT_EQ(window.status.texts().last(),
              QStringLiteral("Место «%1» не найдено среди вкладок плана.").arg(describePlace(missing)));

    ExportOrigin title;
    title.section = РазделТитульныйЛист;
    title.instance = 1;
    // No field: the tab, and the focus on the window's first field.
    if (const int parcel = window.editorEngine().последняяВкладкаРаздела("ОбразуемыеУчастки"); parcel >= 0)
        window.editorEngine().выбратьВкладку(parcel);
    ПерейтиКМестуПлана(window, title);
    const int tab = window.editorEngine().selectedTab();
    ASSERT_GE(tab, 0);
    EXPECT_EQ(window.editorEngine().tabs()[tab].section, РазделТитульныйЛист);
    EXPECT_EQ(window.firstFieldFocuses, 1);
}

}  // namespace
