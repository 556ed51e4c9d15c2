// Built only for the page: our forms of the program's GL, GLU and GLUT-shape
// calls, over WebGL 1. The fixed-function pipeline (fixed_function.h)
// gathers the frame's vertices with the matrices they go through; this file
// hands them to one small shader program, a few draw calls a frame, and
// builds what it holds on the GPU again when a lost context comes back.
#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include "platform/web/fixed_function.h"
#include "platform/web/shapes.h"
#include "platform/web/web_gl_forms.h"
#include "platform/web/web_gl_context.h"

namespace {

fixed::Pipeline pipeline;
bool            moreContrast = false;
float           programWidth = 1;  // the line width the program set last

// A colour the program draws and what it becomes with more contrast: a
// lighter colour and, for its lines, a width of its own.
struct Recolour {
    float from[3], to[3], width;
};
constexpr Recolour kMoreContrast[] = {
    {{0, 0, 1}, {0.45f, 0.6f, 1}, 3},            // the shadow, blue (2.4 : 1) to light blue (7.7 : 1), 3 px
    {{0.3f, 0.3f, 0.9f}, {1, 0.55f, 1}, 2},      // the z axis, near the shadow's blue, to light magenta, 2 px
    {{0.5f, 0.5f, 0.5f}, {0.8f, 0.8f, 0.8f}, 2},  // the x and y axes, light grey, 2 px
    {{0.2f, 0.2f, 0.2f}, {0.55f, 0.55f, 0.55f}, 1},  // the grid (1.3 : 1) to grey (5.8 : 1)
    {{0, 1, 0}, {0.35f, 1, 0.35f}, 1},           // the rays, light green, 1 px: the thinnest
};
fixed::Matrix   lastView = fixed::identity();  // the modelview right after the last gluLookAt
fixed::KeptBuffer<sizeof pipeline.vertices> keptVertices;
fixed::KeptBuffer<sizeof pipeline.indices> keptIndices;

// What WebGL holds, made anew for each context.
struct Gpu {
    GLuint program, vertexBuffer, indexBuffer;
    GLint  matrices, pixel;  // uniforms
    GLint  position, colour, matrix, shift;  // attributes
};
Gpu gpu;
bool ready;  // a context to draw into

// The GL state the program set, kept to set it again on a new context.
float clearColour[4];
bool  depthTest;
bool  depthWrites = true;

const char kVertexShader[] = R"(
uniform mat4 matrices[16];
uniform vec2 pixel;             // one window pixel in clip units over w
attribute vec3 position;
attribute vec3 colour;
attribute float matrix;
attribute vec2 shift;           // across a wide line, in window pixels
varying vec3 shade;
void main() {
    vec4 p = matrices[int(matrix)] * vec4(position, 1.0);
    p.xy += shift * pixel * p.w;
    gl_Position = p;
    shade = colour;
}
)";

const char kFragmentShader[] = R"(
precision mediump float;
varying vec3 shade;
void main() { gl_FragColor = vec4(shade, 1.0); }
)";

static_assert(fixed::kMaxMatrices == 16, "the vertex shader holds 16 matrices");

GLuint compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// The program, the buffers and the GL state, on the context now current.
void build() {
    gpu.program = glCreateProgram();
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader), fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    glAttachShader(gpu.program, vs);
    glAttachShader(gpu.program, fs);
    glLinkProgram(gpu.program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    glUseProgram(gpu.program);
    gpu.matrices = glGetUniformLocation(gpu.program, "matrices");
    gpu.pixel = glGetUniformLocation(gpu.program, "pixel");
    gpu.position = glGetAttribLocation(gpu.program, "position");
    gpu.colour = glGetAttribLocation(gpu.program, "colour");
    gpu.matrix = glGetAttribLocation(gpu.program, "matrix");
    gpu.shift = glGetAttribLocation(gpu.program, "shift");
    // Buffers of the whole capacity, filled by the parts that change.
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof pipeline.vertices, nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof pipeline.indices, nullptr, GL_DYNAMIC_DRAW);
    keptVertices.size = keptIndices.size = 0;
    const GLsizei stride = sizeof(fixed::Vertex);
    const struct {
        GLint  location;
        GLint  size;
        size_t offset;
    } attributes[] = {{gpu.position, 3, offsetof(fixed::Vertex, x)}, {gpu.colour, 3, offsetof(fixed::Vertex, r)},
                      {gpu.matrix, 1, offsetof(fixed::Vertex, matrix)}, {gpu.shift, 2, offsetof(fixed::Vertex, shiftX)}};
    for (const auto& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(a.offset));
    }
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    if (depthTest) glEnable(GL_DEPTH_TEST);
    glDepthMask(depthWrites ? GL_TRUE : GL_FALSE);
    const int* v = pipeline.viewport;
    glViewport(v[0], v[1], v[2], v[3]);
}

// The part of a buffer's data that is not on the GPU yet.
template <typename Kept>
void send(GLenum target, Kept& kept, const void* data, std::size_t length) {
    std::size_t first, end;
    kept.changed(data, length, first, end);
    if (end > first) glBufferSubData(target, first, end - first, static_cast<const unsigned char*>(data) + first);
}

// Draws what the pipeline gathered, in its order, and forgets it.
void draw(fixed::Pipeline& p) {
    if (ready && p.indexCount) {
        send(GL_ARRAY_BUFFER, keptVertices, p.vertices, p.vertexCount * sizeof(fixed::Vertex));
        send(GL_ELEMENT_ARRAY_BUFFER, keptIndices, p.indices, p.indexCount * sizeof(p.indices[0]));
        glUniformMatrix4fv(gpu.matrices, static_cast<GLsizei>(p.matrixCount), GL_FALSE, p.matrices[0].m);
        glUniform2f(gpu.pixel, p.viewport[2] ? 2.0f / p.viewport[2] : 0, p.viewport[3] ? 2.0f / p.viewport[3] : 0);
        for (std::size_t k = 0; k < p.runCount; ++k) {
            const fixed::Run& run = p.runs[k];
            glDrawElements(run.kind == fixed::Kind::Lines ? GL_LINES : GL_TRIANGLES, static_cast<GLsizei>(run.count),
                           GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(run.first * sizeof(p.indices[0])));
        }
    }
    p.drawn();
}

// The shapes' primitives into the pipeline.
struct PipelineSink {
    void begin(shapes::Primitive p) {
        switch (p) {
            case shapes::Primitive::LineLoop:      pipeline.begin(fixed::kLineLoop); break;
            case shapes::Primitive::LineStrip:     pipeline.begin(fixed::kLineStrip); break;
            case shapes::Primitive::TriangleFan:   pipeline.begin(fixed::kTriangleFan); break;
            case shapes::Primitive::TriangleStrip: pipeline.begin(fixed::kTriangleStrip); break;
        }
    }
    void vertex(double x, double y, double z) { pipeline.vertex(x, y, z); }
    void end() { pipeline.end(); }
};

}  // namespace

void webContextCreated() {
    pipeline.start();
    pipeline.flush = draw;
    ready = true;
    build();
}

// What the lost context held is let go: WebGL ignores the calls on a lost
// context, and the GL layer drops its hold on the objects, which a restored
// context would otherwise keep alive beside its new ones.
void webContextLost() {
    ready = false;
    pipeline.drawn();
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    glDeleteProgram(gpu.program);
    gpu = Gpu{};
}

void webContextRestored() {
    ready = true;
    build();
}

void webSubmit() {
    draw(pipeline);
    if (ready) glFlush();
}

void webSetPixelRatio(float ratio) {
    draw(pipeline);  // what was gathered goes out at the width it was asked at
    pipeline.pixelRatio = ratio;
}

void webBegin(unsigned mode)                          { pipeline.begin(mode); }
void webEnd()                                         { pipeline.end(); }
void webVertex3d(double x, double y, double z)        { pipeline.vertex(x, y, z); }
void webColor3f(float r, float g, float b) {
    if (moreContrast)
        for (const Recolour& c : kMoreContrast)
            if (r == c.from[0] && g == c.from[1] && b == c.from[2]) {
                pipeline.setColour(c.to[0], c.to[1], c.to[2]);
                pipeline.setLineWidth(c.width);
                return;
            }
    pipeline.setColour(r, g, b);
    pipeline.setLineWidth(programWidth);  // a colour of its own keeps the program's width
}

void webSetMoreContrast(bool more) { moreContrast = more; }
void webLineWidth(float width) {
    programWidth = width;
    pipeline.setLineWidth(width);
}
void webMatrixMode(unsigned mode)                     { pipeline.setMatrixMode(mode); }
void webLoadIdentity()                                { pipeline.loadIdentity(); }
void webPushMatrix()                                  { pipeline.pushMatrix(); }
void webPopMatrix()                                   { pipeline.popMatrix(); }
void webTranslated(double x, double y, double z)      { pipeline.translate(x, y, z); }
void webRotated(double a, double x, double y, double z) { pipeline.rotate(a, x, y, z); }
void webScaled(double x, double y, double z)          { pipeline.scale(x, y, z); }
void webLookAt(double ex, double ey, double ez, double cx, double cy, double cz, double ux, double uy, double uz) {
    pipeline.lookAt(ex, ey, ez, cx, cy, cz, ux, uy, uz);
    lastView = pipeline.modelview[pipeline.modelviewDepth];
}

void webPictureClip(float x, float y, float z, float out[4]) {
    fixed::transform(fixed::multiply(pipeline.projection[pipeline.projectionDepth], lastView), x, y, z, out);
}
void webPerspective(double fovy, double aspect, double zNear, double zFar) {
    pipeline.perspective(fovy, aspect, zNear, zFar);
}

void webViewport(int x, int y, int width, int height) {
    pipeline.setViewport(x, y, width, height);
    if (ready) glViewport(x, y, width, height);
}

void webClear(unsigned mask) {
    draw(pipeline);
    if (ready) glClear(mask);
}

void webClearColor(float r, float g, float b, float a) {
    const float c[4] = {r, g, b, a};
    for (int k = 0; k < 4; ++k) clearColour[k] = c[k];
    if (ready) glClearColor(r, g, b, a);
}

// Only the depth test is ever enabled.
void webEnable(unsigned capability) {
    if (capability != GL_DEPTH_TEST) return;
    draw(pipeline);
    depthTest = true;
    if (ready) glEnable(GL_DEPTH_TEST);
}

// What was gathered is drawn under the mask it was gathered under.
void webDepthMask(unsigned char flag) {
    draw(pipeline);
    depthWrites = flag != 0;
    if (ready) glDepthMask(depthWrites ? GL_TRUE : GL_FALSE);
}

void webFlush() { draw(pipeline); }

void webWireSphere(double radius, int slices, int stacks) {
    PipelineSink sink;
    shapes::wireSphere(radius, slices, stacks, sink);
}

void webSolidCone(double base, double height, int slices, int stacks) {
    PipelineSink sink;
    shapes::solidCone(base, height, slices, stacks, sink);
}
