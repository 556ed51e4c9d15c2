#include "web/page_state.h"

namespace {

void put(double*& out, int v)            { *out++ = v; }
void put(double*& out, float v)          { *out++ = v; }
void put(double*& out, Vec3 v)           { put(out, v.x), put(out, v.y), put(out, v.z); }
void put(double*& out, const Matrix4& m) { for (float e : m.element) put(out, e); }

}  // namespace

PageStateLayout pageStateLayout() {
    PageStateLayout layout{};
#define VELTRANO_LAYOUT(name, expr)          \
    if (layout.length) layout.add(' ');      \
    layout.add(#name " ");                   \
    layout.add(0 VELTRANO_PAGE_STATE_WIDTH(name, expr));
    VELTRANO_PAGE_STATE(VELTRANO_LAYOUT)
#undef VELTRANO_LAYOUT
    return layout;
}

void writePageState(double (&out)[kPageStateSize]) {
    double* at = out;
#define VELTRANO_WRITE(name, expr) put(at, expr);
    VELTRANO_PAGE_STATE(VELTRANO_WRITE)
#undef VELTRANO_WRITE
}
