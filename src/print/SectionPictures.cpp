#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <array>
#include <cmath>
#include <functional>
#include <numeric>
#include <utility>


#include "print/SectionPictures.h"

#include "app/Globals.h"
#include "app/ShellServices.h"
#include "drawing/DrawingLegend.h"
#include "drawing/DrawingPicture.h"
#include "drawing/DrawingRoutine.h"
#include "drawing/DrawingTableList.h"
#include "drawing/LabelPlacementMemory.h"
#include "drawing/LabelStyles.h"
#include "drawing/PointLabelPlacement.h"
#include "drawing/DrawingModel.h"
#include "drawing/PlanDrawingSource.h"
#include "geometry/PlaneGeometry.h"
#include "geometry/PointSet.h"
#include "geometry/TableContours.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "platform/DocumentOpener.h"
#include "platform/OfficeConverter.h"
#include "platform/Paths.h"
#include "platform/ProcessRunner.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"
#include "print/DocumentPictures.h"
#include "print/DrawingScale.h"
#include "print/OdfDocument.h"
#include "print/PrintTemplates.h"
#include "print/PrintedFields.h"
#include "print/TemplateFill.h"
#include "print/TemplateFrameSize.h"
#include "print/TemplateFrames.h"
#include "print/TemplateText.h"

namespace {

// A picture put on the sheet within its box at its own proportions: where it stands.
QRectF ВставитьРисунок(ДокументODF& лист, const QString& имя, const РисунокРамки& рисунок, const РамкаРисунка& место) {
    const QRectF place = ВписатьРисунок(место, рисунок.ширина, рисунок.высота);
    РамкаДокумента рамка;
    рамка.имя = имя;
    рамка.png = рисунок.данные;
    рамка.x = place.x();
    рамка.y = place.y();
    рамка.ширина = place.width();
    рамка.высота = place.height();
    лист.ДобавитьРамку(рамка);
    return place;
}

}  // namespace

// What the print says of a drawing section none of whose frames has anything to draw, in the
// section's own word: "Чертеж", "Схема", "Абрисы".
QString ЗамечаниеПустогоЧертежа(int раздел) {
    const QString слово = ЗаголовокРаздела(раздел).section(u' ', 0, 0);
    const QString сказуемое = слово == u"Схема"    ? QStringLiteral("не напечатана")
                              : слово == u"Абрисы" ? QStringLiteral("не напечатаны")
                                                   : QStringLiteral("не напечатан");
    return QStringLiteral("%1 %2: в таблицах раздела нет точек.").arg(слово, сказуемое);
}


// The A2 sheet's frame below the rows of the form, the scale line under the title.
void ЧертежНаЛисте(ДокументODF& лист, const РисункиРамок& рисунки) {
    if (std::optional<РисунокРамки> рисунок = рисунки(QStringLiteral("Чертеж"), 390, 540)) {
        ВставитьРисунок(лист, QStringLiteral("Чертеж"), *рисунок, {5, 20, 390, 540});
        if (!рисунок->подпись.isEmpty())
            лист.ДобавитьАбзац(рисунок->подпись);
    }
}

// The sketches on the A2 sheet as the sketch template has them: a box each, two across and two
// down, each filled one drawn at its own scale with its scale line under it. The boxes are
// taken in order by the sketches that have points.
void АбрисыНаЛисте(ДокументODF& лист, const QStringList& слова, const РисункиРамок& рисунки) {
    constexpr double левый = 5, верх = 20, ширина = 190, высота = 250, промежуток = 10, строкаМасштаба = 8;
    int занято = 0;
    for (const QString& слово : слова) {
        const double x = левый + (занято % 2) * (ширина + промежуток);
        const double y = верх + (занято / 2) * (высота + строкаМасштаба + промежуток);
        const std::optional<РисунокРамки> рисунок = рисунки(слово, ширина, высота);
        if (!рисунок)
            continue;
        ++занято;
        const QRectF place = ВставитьРисунок(лист, слово, *рисунок, {x, y, ширина, высота});
        if (рисунок->подпись.isEmpty())
            continue;
        РамкаДокумента масштаб;
        масштаб.имя = слово + QStringLiteral("Масштаб");
        масштаб.текст = рисунок->подпись;
        масштаб.безКонтура = true;
        масштаб.x = x;
        масштаб.y = place.bottom() + 1;
        масштаб.ширина = ширина;
        масштаб.высота = строкаМасштаба - 1;
        лист.ДобавитьРамку(масштаб);
        if (занято == 4)
            break;
    }
}
QString ПодписьМасштабаРамки(const QString& слово, double знаменатель) {
    const QString масштаб = QStringLiteral("Масштаб 1:") + QString::number(std::llround(знаменатель));
    if (слово.startsWith(QStringLiteral("Абрис"), Qt::CaseInsensitive) && слово.size() > 5)
        return QStringLiteral("Абрис %1. %2").arg(слово.mid(5), масштаб);
    return масштаб;
}

namespace {

// The points table of a sketch's box ("АбрисА" gives "АбрисАТочки") in the section; "" without one.
QString ТаблицаАбриса(PlanDescriptions& описания, int раздел, const QString& слово) {
    QString фильтр;
    for (const ТаблицаЧертежа& т : СписокТаблицЧертежа(описания.ВерсияXML()))
        if (т.точки.compare(слово + QStringLiteral("Точки"), Qt::CaseInsensitive) == 0 &&
            описания.НомерЗакладки(т.точки) >= описания.НачалоРаздела(раздел) &&
            описания.НомерЗакладки(т.точки) < описания.НачалоРаздела(раздел + 1))
            фильтр = т.точки;
    return фильтр;
}

// The section's raster under its drawing, found as the viewer finds it; one that cannot be
// loaded is named in `ошибки` and neither drawn nor measured (its record comes back unregistered).
РастрРаздела РастрРисунка(const ТаблицаРастров& растры, int раздел, int экземпляр, QImage& изображение,
                          QStringList* ошибки) {
    РастрРаздела растр = растры.запись(раздел, экземпляр);
    if (!растр.Зарегистрирован)
        return растр;
    QImageReader reader(ФайлРастраДляЗагрузки(растр.ФайлРастра));
    изображение = reader.read();
    if (изображение.isNull()) {
        if (ошибки)
            *ошибки << QStringLiteral("растр \"%1\" не вставлен в чертеж: %2")
                           .arg(растр.ФайлРастра, QFileInfo::exists(reader.fileName()) ? reader.errorString()
                                                                                      : QStringLiteral("файл не найден"));
        растр.Зарегистрирован = false;
    }
    return растр;
}

// The scale of the section's "Масштаб 1:" field; 0 when it holds none.
double МасштабПоля(const PlanDocument& план, PlanDescriptions& описания, int раздел, int экземпляр) {
    double N = 0;
    for (int d = описания.НачалоРаздела(раздел); d < описания.НачалоРаздела(раздел + 1); ++d)
        if (описания.ЗаклНадпись(d).trimmed() == u"Масштаб 1:") {
            QString text = план.value(НомерЭлемента(экземпляр, d)).trimmed();
            text.replace(u',', u'.');
            N = text.toDouble();
        }
    return N;
}

// What a text prints over, by kind: the words in the instrumental ("между знаками точек и
// линиями") and in the genitive ("поверх знаков и линий"); a point's label is among the symbols
// of other points.
QString СписокСлов(const QStringList& слова) {
    if (слова.size() < 2)
        return слова.join(QString());
    return слова.mid(0, слова.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" и ") + слова.back();
}
QString ЧтоПод(int под, bool подпись, bool родительный) {
    using Р = РасстановкаПодписейТочек;
    const struct {
        int вид;
        const char16_t* творительный;
        const char16_t* родительный;
    } виды[] = {
        {Р::ЗнакиТочек, u"знаками точек", u"знаков"},
        {Р::Линии, u"линиями", u"линий"},
        {Р::Круги, u"окружностями", u"окружностей"},
        {Р::Длины, u"подписями длин", u"подписей длин"},
        {Р::ДругиеКонтуры, u"подписями контуров", u"подписей контуров"},
        {Р::Подписи, u"подписями точек", u"подписей точек"},
    };
    QStringList слова;
    for (const auto& вид : виды)
        if (под & вид.вид) {
            QString слово = QString::fromUtf16(родительный ? вид.родительный : вид.творительный);
            if (!родительный && вид.вид == Р::ЗнакиТочек && подпись)
                слово = QStringLiteral("знаками других точек");
            if (!родительный && вид.вид == Р::ДругиеКонтуры && !подпись)
                слово = QStringLiteral("другими подписями контуров");
            слова << слово;
        }
    return СписокСлов(слова);
}

// What the picture says of its labels, each remark headed by the drawing and its scale; a label
// the frame cuts is said with the scale that holds it (`впору`, F9's), or why none does.
void ЗамечанияПодписей(const РисунокЧертежа& рисунок, const QString& названиеЧертежа, double N,
                       const МасштабВРамку& впору, QStringList& замечания) {
    const auto список = [](const QStringList& подписи) { return подписи.join(QStringLiteral("», «")); };
    if (!рисунок.соединенныеПодписи.isEmpty())
        замечания << QStringLiteral("%1: имена близких точек подписаны вместе: «%2».")
                         .arg(названиеЧертежа, список(рисунок.соединенныеПодписи));
    if (!рисунок.подписиПоверх.isEmpty())
        замечания << QStringLiteral("%1: подписи «%2» не поместились между другими, напечатаны одна поверх другой "
                                    "и не читаются; выберите масштаб крупнее.")
                         .arg(названиеЧертежа, список(рисунок.подписиПоверх));
    if (!рисунок.подписиКонтуровНеЧитаются.isEmpty())
        замечания << QStringLiteral("%1: подписи контуров «%2» легли на другие подписи и не читаются; выберите масштаб "
                                    "крупнее.")
                         .arg(названиеЧертежа, список(рисунок.подписиКонтуровНеЧитаются));
    if (!рисунок.подписиДлинНеЧитаются.isEmpty())
        замечания << QStringLiteral("%1: подписи длин «%2» закрыты другими подписями и не читаются; выберите масштаб "
                                    "крупнее.")
                         .arg(названиеЧертежа, список(рисунок.подписиДлинНеЧитаются));
    if (!рисунок.подписиКонтуровВынесены.isEmpty())
        замечания << QStringLiteral("%1: подписи контуров «%2» не поместились внутри своих контуров и стоят рядом с "
                                    "ними, соединенные с контуром выноской; выберите масштаб крупнее.")
                         .arg(названиеЧертежа, список(рисунок.подписиКонтуровВынесены));
    if (!рисунок.подписиКонтуровВСоседних.isEmpty())
        замечания << QStringLiteral("%1: подписи контуров «%2» не поместились ни в своих контурах, ни рядом с ними и "
                                    "напечатаны в соседних контурах; выберите масштаб крупнее.")
                         .arg(названиеЧертежа, список(рисунок.подписиКонтуровВСоседних));
    for (const auto& [под, подписи] : рисунок.подписиПоверхЧернил)
        замечания << QStringLiteral("%1: подписи «%2» не поместились между %3 и напечатаны поверх %4; выберите "
                                    "масштаб крупнее.")
                         .arg(названиеЧертежа, список(подписи), ЧтоПод(под, true, false), ЧтоПод(под, true, true));
    for (const auto& [под, подписи] : рисунок.подписиКонтуровПоверх)
        замечания << QStringLiteral("%1: подписи контуров «%2» не поместились между %3 и напечатаны "
                                    "поверх них; выберите масштаб крупнее.")
                         .arg(названиеЧертежа, список(подписи), ЧтоПод(под, false, false));
    if (рисунок.подписиЗаРамкой.isEmpty())
        return;
    QStringList шире, прочие;
    for (const QString& подпись : рисунок.подписиЗаРамкой)
        (впору.шире.contains(подпись) ? шире : прочие) << подпись;
    if (!прочие.isEmpty()) {
        const qint64 масштаб = std::llround(впору.знаменатель);
        const QString почему = !впору.всеВнутри || !(масштаб > 0)
                                   ? QStringLiteral("; ни в каком масштабе они не помещаются рядом со своими точками")
                               : масштаб > std::llround(N)
                                   ? QStringLiteral("; нужен масштаб 1:%1 или мельче (F9 пересчитает)").arg(масштаб)
                                   : QStringLiteral("; в масштабе 1:%1 они помещаются (F9 пересчитает)").arg(масштаб);
        замечания << QStringLiteral("%1: подписи «%2» не поместились в рамку и обрезаны ее краем%3.")
                         .arg(названиеЧертежа, список(прочие), почему);
    }
    if (!шире.isEmpty())
        замечания << QStringLiteral("%1: подписи «%2» шире или выше самой рамки и обрезаны ее краем; ни в каком "
                                    "масштабе они не поместятся, сократите их.")
                         .arg(названиеЧертежа, список(шире));
}

// The legend put under the drawing's picture, when it is drawn.
QImage СЛегендой(const QImage& изображение, const QList<ОбозначениеЧертежа>& обозначения, double ширинаМм,
                 const ПараметрыРисункаЧертежа& параметры) {
    const РисунокЧертежа легенда = НарисоватьУсловныеОбозначения(обозначения, ширинаМм, параметры.точекНаДюйм,
                                                                  параметры.стилиПодписей[ПодписиТочек]);
    if (легенда.изображение.isNull())
        return изображение;
    QImage вместе(изображение.width(), изображение.height() + легенда.изображение.height(), QImage::Format_RGB32);
    if (вместе.isNull())
        return изображение;
    вместе.setDotsPerMeterX(изображение.dotsPerMeterX());
    вместе.setDotsPerMeterY(изображение.dotsPerMeterY());
    вместе.fill(Qt::white);
    QPainter painter(&вместе);
    painter.drawImage(0, 0, изображение);
    painter.drawImage(0, изображение.height(), легенда.изображение);
    painter.end();
    return вместе;
}

}  // namespace

std::optional<РисунокРамки> РисунокРамкиРаздела(const PlanDocument& план, PlanDescriptions& описания,
                                               const ТаблицаРастров& растры, int раздел, int экземпляр,
                                               const QString& слово, double ширинаМм, double высотаМм,
                                               QStringList* ошибки, bool* нечего, QStringList* замечания) {
    if (нечего)
        *нечего = false;
    const РамкаРисунка рамка{0, 0, ширинаМм, высотаМм};
    const ГотовыйРисунок готовый = ПрочитатьГотовыйРисунок(план, описания, раздел, экземпляр, слово, рамка);
    if (готовый.итог == ГотовыйРисунок::Итог::Готов)
        return РисунокРамки{готовый.данные, готовый.расширение, готовый.ширина, готовый.высота, {}};
    if (готовый.итог == ГотовыйРисунок::Итог::Отказ)
        return std::nullopt;
    // The section's drawing goes into its "Чертеж" frame; a sketch box ("АбрисА" ...) draws the
    // points and lines of its own tables.
    const bool чертеж = слово.compare(QStringLiteral("Чертеж"), Qt::CaseInsensitive) == 0;
    const QString фильтр = чертеж ? QString() : ТаблицаАбриса(описания, раздел, слово);
    if (!чертеж && фильтр.isEmpty()) {
        if (нечего)
            *нечего = true;
        return std::nullopt;
    }

    // The drawing from the coordinates.
    НаборТочек набор;
    bool found = false;
    const QString подпись = РазделЯрлык(раздел) + (экземпляр > 1 ? QStringLiteral(" (%1)").arg(экземпляр) : QString());
    const ПостроенныйЧертеж построен = ПостроитьМодельЧертежа(набор, план, РазделКлюч(раздел), подпись, found, фильтр);
    // A point whose coordinates cannot be read is left out of the drawing and named; a gap (a
    // blank row inside a ring, drawn across) is no point left out and is named as the viewer
    // names it.
    if (ошибки)
        for (const ТочкаВнеЧертежа& точка : построен.внеЧертежа)
            *ошибки << (точка.пропуск ? QString() : QStringLiteral("точка не нарисована: ")) +
                           ОписаниеТочкиВнеЧертежа(точка);
    QImage изображениеРастра;
    const РастрРаздела растр = чертеж ? РастрРисунка(растры, раздел, экземпляр, изображениеРастра, ошибки) : РастрРаздела{};
    if (!построен.построен && !растр.Зарегистрирован) {
        if (нечего)
            *нечего = true;
        return std::nullopt;
    }

    // «Условные обозначения» take the bottom of the frame, the drawing the rest; a legend that
    // would take more than half the frame is left out.
    const QList<ОбозначениеЧертежа> обозначения = ОбозначенияЧертежа(набор.ТочкиЧертежа, набор.ЛинииЧертежа);
    const РамкаЧертежаПлана рамкаЧертежа = РамкаЧертежа(план, обозначения, ширинаМм, высотаМм);
    if (рамкаЧертежа.высотаЛегенды == 0 && !обозначения.isEmpty() && ошибки)
        *ошибки << QStringLiteral("условные обозначения (%1) не помещаются в рамку чертежа и не напечатаны.")
                       .arg(обозначения.size());

    double N = МасштабПоля(план, описания, раздел, экземпляр);
    ПараметрыРисункаЧертежа параметры = рамкаЧертежа.параметры;
    // The scale search and the picture place the labels once for each scale they try, and lay
    // each text out once for its size, its halo and its ink.
    параметры.память = std::make_shared<ПамятьРасстановки>();
    параметры.формы = std::make_shared<ShapedTexts>();
    // Without a scale of its own the drawing takes the scale at which all it draws, symbols and
    // labels on paper too, fits into the frame. A scale of its own that is larger than that (a
    // stale F9, a typed number) is kept, for the engineer may want it, and said in the errors.
    const МасштабВРамку подбор = ПодобратьМасштабВРамку(набор.ТочкиЧертежа, набор.ЛинииЧертежа, растр, параметры);
    const double впору = подбор.знаменатель;
    const QString чей = чертеж ? QStringLiteral("Чертеж") : QStringLiteral("Абрис ") + слово.mid(5);
    if (!(N > 0)) {
        N = впору;
    } else if (впору > 0 && std::llround(N) < std::llround(впору) && ошибки) {
        *ошибки << QStringLiteral("%1 в масштабе 1:%2 не помещается в рамку; нужен масштаб 1:%3 или мельче "
                                  "(F9 пересчитает).")
                       .arg(чей, QString::number(std::llround(N)), QString::number(std::llround(впору)));
    }
    параметры.знаменательМасштаба = N;
    const РисунокЧертежа рисунок =
        НарисоватьРисунокЧертежа(набор.ТочкиЧертежа, набор.ЛинииЧертежа, растр, изображениеРастра, параметры);
    if (рисунок.изображение.isNull()) {
        statusSink().showStatus(рисунок.ошибка);
        return std::nullopt;
    }
    if (замечания)
        ЗамечанияПодписей(рисунок, QStringLiteral("%1 в масштабе 1:%2").arg(чей, QString::number(std::llround(N))), N,
                          подбор, *замечания);
    const QImage изображение = рамкаЧертежа.высотаЛегенды > 0
                                   ? СЛегендой(рисунок.изображение, обозначения, ширинаМм, параметры)
                                   : рисунок.изображение;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!изображение.save(&buffer, "PNG"))
        return std::nullopt;
    return РисунокРамки{png, QStringLiteral("png"), static_cast<double>(изображение.width()),
                        static_cast<double>(изображение.height()), ПодписьМасштабаРамки(слово, N)};
}
