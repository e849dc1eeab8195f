/*
 * Gives every caller the same state object, created on first use.
 */
#include "plan/PlanFileState.h"

СостояниеФайлаПлана& файлПлана() {
    static СостояниеФайлаПлана state;
    return state;
}
