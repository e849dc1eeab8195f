/*
 * Connects the raster commands to the main window. Three of the four registered commands build a
 * short-lived environment object over the window and hand it to a raster routine, which calls back
 * through it for the selected tab, the plan's instances, the viewer and the choice dialog. The
 * fourth works on the plan and the tab directly. Changes made through the environment end in one
 * place that marks the plan changed and updates the window title.
 */
#include "mainwindow/widgets/RasterCommandsInWindow.h"

#include "drawing/DrawingModel.h"
#include "drawing/DrawingRoutine.h"
#include "drawing/MapWindowPicture.h"
#include "drawing/PlanDrawingSource.h"
#include "drawing/RasterCommands.h"
#include "drawing/widgets/DrawingViewerWindow.h"
#include "drawing/widgets/RasterCopyDialog.h"
#include "editor/CommandRegistry.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/CommandWindow.h"
#include "plan/PlanEnvironment.h"
#include "plan/PlanDocument.h"

namespace {

// Holds nothing but the window reference: tab and plan are read anew at each call, so an answer
// follows the current selection and is not a snapshot from the start of the command.
class СредаРастровОкна final : public СредаРастров {
public:
    explicit СредаРастровОкна(CommandWindow& window) : m_window(window) {}

    QString ключВкладки() const override { return вкладка().first; }
    QString подписьВкладки() const override { return вкладка().second; }
    int числоЭкземпляров(int раздел) const override { return план().ЧислоЭкземпляров(раздел); }
    bool экземплярЕсть(int раздел, int экземпляр) const override { return план().ЭкземплярыРазделов(раздел, экземпляр); }

    // Runs the viewer modally over local objects. The model and the raster copy are passed by
    // pointer, so both must outlive the viewer; they do, as exec() returns only when it is closed.
    // The viewer gets a copy of the raster, so the caller's const one stays as it was, and a
    // registered raster comes back through the callback.
    void зарегистрироватьВПросмотре(int раздел, int экземпляр, const РастрРаздела& растр,
                                   const std::function<void(const РастрРаздела&)>& зарегистрирован) override {
        PlanDocument& plan = план();
        // The drawing of the instance, shown over the raster once it is registered.
        НаборТочек модель;
        bool found = false;
        const ПостроенныйЧертеж построен = ПостроитьМодельЧертежа(модель, plan, ключВкладки(), подписьВкладки(), found);
        ПараметрыСимволов(plan);
        РастрРаздела новый = растр;
        ОткрытиеПросмотра открытие;
        открытие.модель = &модель;
        открытие.раздел = раздел;
        открытие.экземпляр = экземпляр;
        открытие.подписьВкладки = подписьВкладки();
        открытие.растр = &новый;
        открытие.сокращатьНомера = СокращатьКадНомера(PlanDrawingSource(plan));
        открытие.знаменательПечати = ЗнаменательМасштабаРаздела(plan, раздел, экземпляр);
        открытие.вставкаРастра = true;
        открытие.внеЧертежа = построен.внеЧертежа;
        открытие.растрЗарегистрирован = зарегистрирован;
        // Captures this, which is valid while the modal viewer runs inside this call. It drops the
        // raster of the very instance being viewed, then marks the plan changed.
        открытие.растрУдален = [this, раздел, экземпляр] {
            РастрыРазделов().СброситьРастр(раздел, экземпляр);
            планИзменен();
        };
        DrawingViewerWindow viewer(открытие, m_window.окно());
        // A viewer that fails to load is never shown, and the command ends without a registered
        // raster.
        if (viewer.загрузить())
            viewer.exec();
    }

    std::optional<ПунктРастра> выбратьРастр(const std::vector<ПунктРастра>& пункты,
                                            const ТаблицаРастров& растры) override {
        return RasterCopyDialog::Выбрать(пункты, растры, m_window.окно());
    }

    void планИзменен() override {
        план().УстановитьПланИзменен(true);
        m_window.planEnvironment().ЗаголовокОкна();
    }

private:
    // With no tab selected, or an index past the list, both key and caption come back empty.
    std::pair<QString, QString> вкладка() const {
        SectionEditorEngine& engine = m_window.editorEngine();
        const int tab = engine.selectedTab();
        if (tab < 0 || tab >= engine.tabs().size())
            return {};
        return {engine.tabs()[tab].tag, engine.tabs()[tab].caption};
    }
    PlanDocument& план() const { return m_window.editorEngine().plan(); }

    CommandWindow& m_window;
};

}  // namespace

// The handlers keep a reference to the window, so it must outlive their registration.
void ЗарегистрироватьКомандыРастров(CommandWindow& window) {
    CommandRegistry& commands = window.commands();
    commands.зарегистрировать(QStringLiteral("InsPic"), [&window] {
        СредаРастровОкна среда(window);
        ВставитьРастр(среда);
    });
    commands.зарегистрировать(QStringLiteral("VstPic"), [&window] {
        СредаРастровОкна среда(window);
        ЗарегистрироватьРастр(среда);
    });
    commands.зарегистрировать(QStringLiteral("VstMP"), [&window] {
        СредаРастровОкна среда(window);
        ПеренестиРастрИзФайла(среда);
    });
    commands.зарегистрировать(QStringLiteral("ImpPicMI"), [&window] {
        SectionEditorEngine& engine = window.editorEngine();
        const int tab = engine.selectedTab();
        // Without a valid selected tab the command ends silently, before the tab list is indexed.
        if (tab < 0 || tab >= engine.tabs().size())
            return;
        ВставитьКартинку(engine.plan(), engine.tabs()[tab].tag, engine.tabs()[tab].caption,
                         [&window] { window.planEnvironment().ЗаголовокОкна(); });
    });
}
