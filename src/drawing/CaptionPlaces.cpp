#include <QPointF>

#include <algorithm>
#include <utility>
#include <vector>

#include "drawing/CaptionPlaces.h"

РамкаПодписи МестоПодписиКонтура(const ПодписьКонтура& к, int k, double g) {
    const double w = к.размер.width(), h = к.размер.height();
    const double x = (к.запад + к.восток) / 2, y = (к.юг + к.север) / 2;
    double запад = x, север = y;
    switch (k) {
    case 0: break;                                                // its top left corner at the centre
    case 1: запад = x - w / 2, север = y + h / 2; break;          // centred
    case 2: запад = x - w; break;                                 // left of the centre
    case 3: север = y + h; break;                                 // above the centre
    case 4: запад = x - w, север = y + h; break;                  // left above
    case 5: запад = x - w / 2, север = к.юг - g; break;           // under the contour
    case 6: запад = x - w / 2, север = к.север + g + h; break;    // over the contour
    case 7: запад = к.восток + g, север = y + h / 2; break;       // right of the contour
    default: запад = к.запад - g - w, север = y + h / 2; break;   // left of the contour
    }
    return {запад, запад + w, север - h, север};
}

std::vector<РамкаПодписи> МестаВнутриКонтура(const ПодписьКонтура& к, const std::vector<QPointF>& опоры, double g) {
    std::vector<РамкаПодписи> места;
    const double w = к.размер.width(), h = к.размер.height();
    if (!(h > 0) || w > к.восток - к.запад || h > к.север - к.юг)
        return места;
    const auto вСередине = [w, h](QPointF о) { return РамкаПодписи{о.x() - w / 2, о.x() + w / 2, о.y() - h / 2, о.y() + h / 2}; };
    // Only a place within the contour's box can lie inside it.
    const auto добавить = [&](const РамкаПодписи& р) {
        if (р.запад >= к.запад && р.восток <= к.восток && р.юг >= к.юг && р.север <= к.север)
            места.push_back(р);
    };
    добавить(МестоПодписиКонтура(к, 0, g));
    if (!опоры.empty())
        добавить(вСередине(опоры.front()));
    for (int k = 1; k < 5; ++k)
        добавить(МестоПодписиКонтура(к, k, g));
    const auto кольца = [&](const РамкаПодписи& середина) {
        ВКольцах(середина, h, [&](const РамкаПодписи& р) {
            добавить(р);
            return false;
        });
    };
    кольца(МестоПодписиКонтура(к, 1, g));
    for (size_t i = 0; i < опоры.size(); ++i) {
        if (i > 0)
            добавить(вСередине(опоры[i]));
        кольца(вСередине(опоры[i]));
    }
    return места;
}

std::vector<РамкаПодписи> МестаРядомСКонтуром(const ПодписьКонтура& к, QPointF начало, double g) {
    std::vector<РамкаПодписи> места;
    const double w = к.размер.width(), h = к.размер.height();
    for (int кольцо = 0; кольцо <= kКолецМест; ++кольцо) {
        const double d = кольцо * h;
        for (int k = 5; k < 9; ++k) {
            const РамкаПодписи р = МестоПодписиКонтура(к, k, g);
            const double x = k == 7 ? d : k == 8 ? -d : 0, y = k == 5 ? -d : k == 6 ? d : 0;
            места.push_back({р.запад + x, р.восток + x, р.юг + y, р.север + y});
        }
        const double восток = к.восток + g + d, запад = к.запад - g - d - w;
        const double юг = к.юг - g - d, север = к.север + g + d + h;
        места.push_back({восток, восток + w, юг - h, юг});
        места.push_back({восток, восток + w, север - h, север});
        места.push_back({запад, запад + w, юг - h, юг});
        места.push_back({запад, запад + w, север - h, север});
    }
    // Each place's distance squared, worked out once.
    std::vector<std::pair<double, size_t>> даль(места.size());
    for (size_t i = 0; i < места.size(); ++i) {
        const РамкаПодписи& р = места[i];
        const double dx = std::clamp(начало.x(), р.запад, р.восток) - начало.x();
        const double dy = std::clamp(начало.y(), р.юг, р.север) - начало.y();
        даль[i] = {dx * dx + dy * dy, i};
    }
    std::sort(даль.begin(), даль.end());
    std::vector<РамкаПодписи> поДали;
    поДали.reserve(места.size());
    for (const auto& [d, i] : даль)
        поДали.push_back(места[i]);
    return поДали;
}
