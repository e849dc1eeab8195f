/*
 * Resolves each distinct colour text once per pass, caching also the empty result, so unusable
 * texts are not parsed again.
 */
#include "drawing/DrawingPass.h"

#include "plan/DrawingStyles.h"

std::optional<int> ПроходЧертежа::цвет(const QString& текст) {
    const auto found = цвета.constFind(текст);
    if (found != цвета.constEnd())
        return *found;
    const std::optional<int> значение = ЦветКакЦелое(ЦветПоИмени(текст));
    цвета.insert(текст, значение);
    return значение;
}
