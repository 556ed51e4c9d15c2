// The page's floor: the least a page can do to draw what the page draws.
// The same emcc flags; WebGL 1 opened through html5.h on a canvas with a
// depth buffer, its buffer the canvas's CSS size times the screen's pixel
// ratio (up to 3), as the page sizes its own; in each frame a clear, one
// line one pixel wide and one three pixels wide (three one-pixel copies
// side by side), straight from a buffer made once. A key, or a move of the
// mouse with a button held, asks for another frame, in the next animation
// frame, as in the page.
#include <GLES2/gl2.h>
#include <emscripten/html5.h>

namespace {

const char kVertexShader[] = "attribute vec2 p; void main() { gl_Position = vec4(p, 0.0, 1.0); }";
const char kFragmentShader[] = "precision mediump float; void main() { gl_FragColor = vec4(1.0); }";

// x from -0.5 to 0.5 at y = 0; then x = 0 from y = -0.5 to 0.5, at -1, 0 and +1 pixel.
const float kLines[] = {-0.5f, 0, 0.5f, 0,
                        -1 / 400.0f, -0.5f, -1 / 400.0f, 0.5f, 0, -0.5f, 0, 0.5f, 1 / 400.0f, -0.5f, 1 / 400.0f, 0.5f};

bool asked;

EM_BOOL frame(double, void*) {
    asked = false;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDrawArrays(GL_LINES, 0, 8);
    return EM_FALSE;
}

void ask() {
    if (asked) return;
    asked = true;
    emscripten_request_animation_frame(frame, nullptr);
}

EM_BOOL key(int, const EmscriptenKeyboardEvent*, void*) {
    ask();
    return EM_TRUE;
}

EM_BOOL moved(int, const EmscriptenMouseEvent* e, void*) {
    if (e->buttons) ask();
    return EM_TRUE;
}

GLuint shader(GLenum type, const char* source) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

}  // namespace

int main() {
    double width = 800, height = 600;
    emscripten_get_element_css_size("#canvas", &width, &height);
    const double ratio = emscripten_get_device_pixel_ratio() < 3 ? emscripten_get_device_pixel_ratio() : 3;
    const int w = static_cast<int>(width * ratio + 0.5), h = static_cast<int>(height * ratio + 0.5);
    emscripten_set_canvas_element_size("#canvas", w, h);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.majorVersion = 1;
    emscripten_webgl_make_context_current(emscripten_webgl_create_context("#canvas", &attributes));
    const GLuint program = glCreateProgram();
    glAttachShader(program, shader(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(program, shader(GL_FRAGMENT_SHADER, kFragmentShader));
    glLinkProgram(program);
    glUseProgram(program);
    GLuint buffer;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof kLines, kLines, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glClearColor(0, 0, 0, 0);
    glEnable(GL_DEPTH_TEST);
    glViewport(0, 0, w, h);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, key);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, moved);
    ask();
    return 0;
}
