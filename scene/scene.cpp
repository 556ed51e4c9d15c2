#include "scene/scene.h"

#define VELTRANO_DEFINE(type, name, start) type name = start;
VELTRANO_SCENE_OWN_VARIABLES(VELTRANO_DEFINE)  // the orbit angles are the viewer's
#undef VELTRANO_DEFINE

void resetScene() {
#define VELTRANO_RESET(type, name, start) name = start;
    VELTRANO_SCENE_VARIABLES(VELTRANO_RESET)
#undef VELTRANO_RESET
}
