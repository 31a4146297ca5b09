#include "engine/render/gl_backend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <span>
#include <unordered_map>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shaders.h"
#include "engine/render/window.h"

namespace engine {
namespace {

// Each backend has its own number; GPU objects of another (closed) backend are never touched.
int gBackendGeneration = 0;
int gLiveBackend = -1;

struct GpuMesh : GpuResource {
    int generation = -1;
    GLuint vao = 0, vbo = 0, ebo = 0;
    std::vector<std::pair<std::size_t, GLsizei>> subMeshes;  // byte offset, index count
    std::size_t vertexCapacity = 0, indexCapacity = 0;
    bool hasColors = false;  // vertex colours of its own (else all white)
    bool flat = false;       // each triangle has one normal at its three corners
    ~GpuMesh() override {
        if (generation != gLiveBackend) return;
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ebo);
    }
};

struct TextureEntry {
    std::weak_ptr<const Image> image;
    GLuint id = 0;
    int width = 0, height = 0;  // of the storage the texture has
    std::uint64_t version = 0;
    std::int64_t lastUsed = 0;
};

// What each drawn instance carries: its model matrix (vertex attributes 4 to 7, one step per
// instance). The rest of a batch is the same for all of its instances and goes in uniforms.
struct InstanceData {
    float model[16];
};
constexpr GLuint FIRST_INSTANCE_ATTRIBUTE = 4;
constexpr GLuint INSTANCE_ATTRIBUTES = 4;
// Texture uploads keep scratch buffers up to this size for the next one.
constexpr std::size_t KEPT_SCRATCH_BYTES = 256 * 1024;
// Triangles between flushes on a software rasteriser (see Init).
constexpr std::int64_t SOFTWARE_FLUSH_TRIANGLES = 16000;

// What a material puts into a program's uniforms for a draw.
struct Look {
    ShaderInfo shader;
    Color baseColor, dimColor, dimCurveColor, outlineColor;
    float outlineWidth = 0, textureImpact = 0;
    Vec4 mainST{1, 1, 0, 0};
    GLuint texture = 0;

    bool outline() const { return shader.lit && !shader.blend && outlineWidth > 0; }
    bool operator==(const Look& o) const {
        return shader.lit == o.shader.lit && shader.blend == o.shader.blend &&
               shader.cullBack == o.shader.cullBack && baseColor == o.baseColor && dimColor == o.dimColor &&
               dimCurveColor == o.dimCurveColor && outlineColor == o.outlineColor &&
               outlineWidth == o.outlineWidth && textureImpact == o.textureImpact && mainST == o.mainST &&
               texture == o.texture;
    }
};

// Consecutive draw items with the same mesh, sub-mesh and look (materials whose properties are
// equal, however many renderers hold copies of them): one instanced call.
struct Batch {
    const GpuMesh* mesh = nullptr;
    std::size_t indexOffset = 0;
    GLsizei indexCount = 0;
    Look look;
    int firstInstance = 0;
    int instanceCount = 0;
};

bool SameLights(const FrameLights& a, const FrameLights& b) {
    if (a.hasKeyLight != b.hasKeyLight || a.keyDirection != b.keyDirection || a.keyColor != b.keyColor ||
        a.ambient != b.ambient || a.pointCount != b.pointCount)
        return false;
    for (int i = 0; i < a.pointCount; ++i) {
        if (a.pointPositionRange[i] != b.pointPositionRange[i] || a.pointColor[i] != b.pointColor[i])
            return false;
    }
    return true;
}

// One linked variant of the mesh shader, with the values its uniforms hold: a program keeps its
// uniforms between draws, passes and frames, and only this backend uses it, so only changes are sent.
struct Program {
    GLuint id = 0;
    GLint uViewProjection = -1, uOutline = -1, uMainST = -1, uMainTexture = -1;
    GLint uBaseColor = -1, uDimColor = -1, uDimCurveColor = -1, uOutlineColor = -1, uImpact = -1, uBlend = -1;
    GLint uHasKeyLight = -1, uKeyDirection = -1, uKeyColor = -1, uAmbient = -1, uPointCount = -1,
          uPointPositionRange = -1, uPointColor = -1;

    // NaN: never sent.
    bool sentPass = false;
    Mat4 viewProjection{1.0f};
    FrameLights lights;
    Color baseColor{NAN, 0, 0, 0}, dimColor{NAN, 0, 0, 0}, dimCurveColor{NAN, 0, 0, 0},
        outlineColor{NAN, 0, 0, 0};
    float outline = NAN, impact = NAN;
    Vec4 mainST{NAN};
    int blend = -1;

    void SendPass(const Mat4& vp, const FrameLights& l) {
        if (!sentPass || vp != viewProjection)
            glUniformMatrix4fv(uViewProjection, 1, GL_FALSE, glm::value_ptr(vp));
        viewProjection = vp;
        if (uHasKeyLight >= 0 && (!sentPass || !SameLights(l, lights))) {
            glUniform1i(uHasKeyLight, l.hasKeyLight ? 1 : 0);
            glUniform3fv(uKeyDirection, 1, glm::value_ptr(l.keyDirection));
            glUniform3fv(uKeyColor, 1, glm::value_ptr(l.keyColor));
            glUniform3fv(uAmbient, 1, glm::value_ptr(l.ambient));
            glUniform1i(uPointCount, l.pointCount);
            if (l.pointCount > 0) {
                glUniform4fv(uPointPositionRange, l.pointCount, glm::value_ptr(l.pointPositionRange[0]));
                glUniform3fv(uPointColor, l.pointCount, glm::value_ptr(l.pointColor[0]));
            }
            lights = l;
        }
        sentPass = true;
    }
    static void Send(GLint at, const Color& c, Color& sent) {
        if (at < 0 || c == sent) return;
        glUniform4f(at, c.r, c.g, c.b, c.a);
        sent = c;
    }
    static void Send(GLint at, float f, float& sent) {
        if (at < 0 || f == sent) return;
        glUniform1f(at, f);
        sent = f;
    }
    void SendLook(const Look& look) {
        Send(uBaseColor, look.baseColor, baseColor);
        Send(uDimColor, look.dimColor, dimColor);
        Send(uDimCurveColor, look.dimCurveColor, dimCurveColor);
        Send(uOutlineColor, look.outlineColor, outlineColor);
        Send(uOutline, look.outlineWidth, outline);
        Send(uImpact, look.textureImpact, impact);
        if (uMainST >= 0 && look.mainST != mainST) {
            glUniform4fv(uMainST, 1, glm::value_ptr(look.mainST));
            mainST = look.mainST;
        }
        int b = look.shader.blend ? 1 : 0;
        if (uBlend >= 0 && b != blend) {
            glUniform1i(uBlend, b);
            blend = b;
        }
    }
};

GLuint Compile(GLenum type, const char* defines, const char* body, std::string& error) {
    const char* sources[] = {SHADER_VERSION_GL, defines, body};
    GLuint s = glCreateShader(type);
    glShaderSource(s, 3, sources, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader compile failed: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

class GlBackend : public RenderBackend {
public:
    GlBackend(Window& window) : window_(window) {}

    bool Init(std::string& error) {
        generation_ = ++gBackendGeneration;
        gLiveBackend = generation_;
        if (epoxy_gl_version() < 33) {
            error = "OpenGL 3.3 is needed, the context offers " + std::to_string(epoxy_gl_version());
            return false;
        }
        // The variant the first frame (the loading screen: images and text) draws with is linked now, and
        // shows at once whether the context takes our shaders; the others are linked on first use, or
        // sooner by WarmUpNext.
        if (!Link(SHADE_UNLIT, programs_[SHADE_UNLIT], error)) return false;
        present_ = LinkProgram("", PRESENT_VERTEX_SHADER, PRESENT_FRAGMENT_SHADER, error);
        if (!present_) return false;
        glUseProgram(present_);
        glUniform1i(glGetUniformLocation(present_, "uPicture"), 0);
        glUseProgram(0);
        glGenVertexArrays(1, &presentVao_);

        const std::uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        // Sampled as every other texture is, so that a software rasteriser's shaders built for one
        // serve for the other.
        SetSampling();
        // A software rasteriser (Mesa's llvmpipe or softpipe) sets triangles up on this thread and
        // fills them on its own threads only once the commands are flushed: flushing every so many
        // triangles lets it fill the first part of a frame while the rest is being set up. A GPU
        // (tiled ones especially) is better off with one flush per frame.
        const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        std::string rendererText = rendererName ? rendererName : "";
        if (rendererText.find("llvmpipe") != std::string::npos ||
            rendererText.find("softpipe") != std::string::npos)
            flushTriangles_ = SOFTWARE_FLUSH_TRIANGLES;
        GLenum err = glGetError();
        if (err != GL_NO_ERROR) {
            error = "OpenGL error " + std::to_string(err) + " while starting the renderer";
            return false;
        }
        return true;
    }

    ~GlBackend() override {
        window_.MakeCurrent();
        for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
        glDeleteTextures(1, &white_);
        if (!instanceBuffers_.empty())
            glDeleteBuffers(static_cast<GLsizei>(instanceBuffers_.size()), instanceBuffers_.data());
        DeleteTarget();
        for (Program& p : programs_) glDeleteProgram(p.id);
        glDeleteProgram(present_);
        if (warm_.fbo) glDeleteFramebuffers(1, &warm_.fbo);
        if (warm_.color) glDeleteTextures(1, &warm_.color);
        if (warm_.depth) glDeleteRenderbuffers(1, &warm_.depth);
        glDeleteVertexArrays(1, &presentVao_);
        if (gLiveBackend == generation_) gLiveBackend = -1;
    }

    bool drawsPixels() const override { return true; }
    void SetVSync(bool on) override { window_.SetVSync(on); }

    void BeginFrame(Size2 resolution) override {
        ++frame_;
        if (resolution != target_) MakeTarget(resolution);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, target_.width, target_.height);
        glClearColor(0, 0, 0, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        hasPicture_ = false;
        nextInstanceBuffer_ = 0;
        stats_ = {};
        if (frame_ % 300 == 0) PurgeTextures();
    }

    void DrawPass(const CameraPass& pass, const FrameLights& lights,
                  std::span<const DrawItem> items) override {
        const PixelRect& vp = pass.viewport;
        glViewport(vp.x, vp.y, vp.width, vp.height);
        glEnable(GL_SCISSOR_TEST);
        glScissor(vp.x, vp.y, vp.width, vp.height);
        if (pass.clear != ClearMode::Nothing) {
            glDepthMask(GL_TRUE);
            GLbitfield bits = GL_DEPTH_BUFFER_BIT;
            if (pass.clear == ClearMode::Color) {
                glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
                bits |= GL_COLOR_BUFFER_BIT;
            }
            glClear(bits);
        }
        GatherBatches(items);
        if (!batches_.empty()) DrawBatches(pass.projection * pass.view, lights);
        glDisable(GL_SCISSOR_TEST);
    }

    FrameStats lastFrameStats() const override { return lastStats_; }

    void EndFrame() override {
        hasPicture_ = true;
        lastStats_ = stats_;
        Size2 win = window_.size();
        PixelRect d = FitInside(target_, win);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, win.width, win.height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // The picture goes up as a quad drawn with a shader of our own rather than with a framebuffer
        // blit: the same bilinear scaling, but a software rasteriser builds its blit shader on first use,
        // which would hold up the first frame by tens of milliseconds.
        glViewport(d.x, d.y, d.width, d.height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glUseProgram(present_);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, color_);
        glBindVertexArray(presentVao_);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glBindVertexArray(0);
        window_.SwapBuffers();
    }

    bool WarmUpNext() override {
        // The ways DrawBatches draws: each variant opaque and blended (outlines only opaque), on the
        // picture's formats. Into a small target of its own, so no picture is touched.
        struct Way {
            int variant;
            bool blend;
        };
        static constexpr Way WAYS[] = {
            {SHADE_UNLIT, false},
            {ToonVariant(false, true, false), false},
            {ToonVariant(false, false, false), false},
            {ToonVariant(true, false, false), false},
            {ToonVariant(true, true, false), false},
            {SHADE_OUTLINE, false},
            {ToonVariant(false, false, false), true},
            {ToonVariant(true, false, false), true},
            {SHADE_UNLIT, true},
            // With point lights (a muzzle flash): warmed too, or the first shot would wait for them.
            {ToonVariant(false, true, true), false},
            {ToonVariant(false, false, true), false},
            {ToonVariant(true, false, true), false},
            {ToonVariant(true, true, true), false},
            {ToonVariant(false, false, true), true},
            {ToonVariant(true, false, true), true},
            {ToonVariant(false, true, false), true},
            {ToonVariant(true, true, false), true},
            {ToonVariant(false, true, true), true},
            {ToonVariant(true, true, true), true},
        };
        if (nextWarmUp_ >= std::size(WAYS)) return false;
        const Way& way = WAYS[nextWarmUp_++];
        if (!warm_.fbo) {
            glGenTextures(1, &warm_.color);
            glBindTexture(GL_TEXTURE_2D, warm_.color);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glGenRenderbuffers(1, &warm_.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, warm_.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, 4, 4);
            glGenFramebuffers(1, &warm_.fbo);
            glBindFramebuffer(GL_FRAMEBUFFER, warm_.fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, warm_.color, 0);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      warm_.depth);
            warm_.mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
            warm_.mesh.SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
            warm_.mesh.SetTriangles({0, 1, 2});
        }
        GpuMesh* gm = Upload(warm_.mesh);
        if (!gm) return false;
        glBindFramebuffer(GL_FRAMEBUFFER, warm_.fbo);
        glViewport(0, 0, 4, 4);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glFrontFace(GL_CW);
        glActiveTexture(GL_TEXTURE0);
        state_ = {};
        static const FrameLights NO_LIGHTS{};
        viewProjection_ = Mat4(1.0f);
        lights_ = &NO_LIGHTS;
        instances_.assign(1, InstanceData{});
        std::memcpy(instances_[0].model, glm::value_ptr(Mat4(1.0f)), sizeof(InstanceData::model));
        if (nextInstanceBuffer_ == instanceBuffers_.size()) {
            GLuint buffer = 0;
            glGenBuffers(1, &buffer);
            instanceBuffers_.push_back(buffer);
        }
        instanceBuffer_ = instanceBuffers_[nextInstanceBuffer_];
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER, sizeof(InstanceData), instances_.data(), GL_STREAM_DRAW);
        Look look;
        look.shader.lit = way.variant != SHADE_UNLIT;
        look.shader.blend = way.blend;
        look.texture = white_;
        Batch b;
        b.mesh = gm;
        b.indexOffset = gm->subMeshes[0].first;
        b.indexCount = gm->subMeshes[0].second;
        b.look = look;
        b.instanceCount = 1;
        if (UseVariant(way.variant, look)) {
            SetBlend(way.blend);
            SetCull(way.variant == SHADE_OUTLINE ? GL_FRONT : GL_BACK);
            BindTexture(white_);
            DrawBatch(b);
        }
        glBindVertexArray(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        lights_ = nullptr;
        return nextWarmUp_ < std::size(WAYS);
    }

    bool ReadPixels(Image& out) override {
        if (!hasPicture_ || !fbo_) return false;
        out.width = target_.width;
        out.height = target_.height;
        out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // GL reads from the bottom row up; images go from the top down.
        std::size_t row = static_cast<std::size_t>(out.width) * 4;
        std::vector<std::uint8_t> tmp(row);
        for (int y = 0; y < out.height / 2; ++y) {
            std::uint8_t* a = &out.rgba[static_cast<std::size_t>(y) * row];
            std::uint8_t* b = &out.rgba[static_cast<std::size_t>(out.height - 1 - y) * row];
            std::memcpy(tmp.data(), a, row);
            std::memcpy(a, b, row);
            std::memcpy(b, tmp.data(), row);
        }
        return true;
    }

private:
    // A program from the two sources after `defines`; 0 (with `error` set) when either fails.
    static GLuint LinkProgram(const char* defines, const char* vertex, const char* fragment,
                              std::string& error) {
        GLuint vs = Compile(GL_VERTEX_SHADER, defines, vertex, error);
        if (!vs) return 0;
        GLuint fs = Compile(GL_FRAGMENT_SHADER, defines, fragment, error);
        if (!fs) {
            glDeleteShader(vs);
            return 0;
        }
        GLuint id = glCreateProgram();
        glAttachShader(id, vs);
        glAttachShader(id, fs);
        glLinkProgram(id);
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(id, sizeof log, nullptr, log);
            error = std::string("shader link failed: ") + log;
            glDeleteProgram(id);
            return 0;
        }
        return id;
    }

    bool Link(int variant, Program& p, std::string& error) {
        p.id = LinkProgram(SHADER_VARIANT_DEFINES[variant], MESH_VERTEX_SHADER, MESH_FRAGMENT_SHADER, error);
        if (!p.id) return false;
        auto loc = [&](const char* name) { return glGetUniformLocation(p.id, name); };
        p.uViewProjection = loc("uViewProjection");
        p.uOutline = loc("uOutline");
        p.uMainST = loc("uMainST");
        p.uMainTexture = loc("uMainTexture");
        p.uBaseColor = loc("uBaseColor");
        p.uDimColor = loc("uDimColor");
        p.uDimCurveColor = loc("uDimCurveColor");
        p.uOutlineColor = loc("uOutlineColor");
        p.uImpact = loc("uImpact");
        p.uBlend = loc("uBlend");
        p.uHasKeyLight = loc("uHasKeyLight");
        p.uKeyDirection = loc("uKeyDirection");
        p.uKeyColor = loc("uKeyColor");
        p.uAmbient = loc("uAmbient");
        p.uPointCount = loc("uPointCount");
        p.uPointPositionRange = loc("uPointPositionRange");
        p.uPointColor = loc("uPointColor");
        glUseProgram(p.id);
        if (p.uMainTexture >= 0) glUniform1i(p.uMainTexture, 0);
        glUseProgram(0);
        return true;
    }

    // Items in a row that share a mesh, sub-mesh and look become one batch; the order is kept.
    void GatherBatches(std::span<const DrawItem> items) {
        batches_.clear();
        instances_.clear();
        const Material* lastMaterial = nullptr;
        std::uint64_t lastMaterialVersion = 0;
        Look look;
        for (const DrawItem& item : items) {
            GpuMesh* gm = Upload(*item.mesh);
            if (!gm || item.subMesh < 0 || item.subMesh >= static_cast<int>(gm->subMeshes.size())) continue;
            auto [offset, count] = gm->subMeshes[static_cast<std::size_t>(item.subMesh)];
            if (count == 0) continue;
            if (item.material != lastMaterial || item.material->version() != lastMaterialVersion) {
                lastMaterial = item.material;
                lastMaterialVersion = item.material->version();
                LookOf(item.material->params(), look);
            }
            Batch* b = batches_.empty() ? nullptr : &batches_.back();
            if (!b || b->mesh != gm || b->indexOffset != offset || b->indexCount != count ||
                !(b->look == look)) {
                Batch made;
                made.mesh = gm;
                made.indexOffset = offset;
                made.indexCount = count;
                made.look = look;
                made.firstInstance = static_cast<int>(instances_.size());
                batches_.push_back(made);
                b = &batches_.back();
            }
            ++b->instanceCount;
            std::memcpy(instances_.emplace_back().model, glm::value_ptr(item.model),
                        sizeof(InstanceData::model));
        }
    }

    void LookOf(const MaterialParams& p, Look& out) {
        out.shader = p.shader;
        out.baseColor = p.baseColor;
        out.dimColor = p.dimColor;
        out.dimCurveColor = p.dimCurveColor;
        out.outlineColor = p.outlineColor;
        out.outlineWidth = p.outlineWidth;
        out.textureImpact = p.textureImpact;
        const MaterialTextureSlot* t = p.mainTexture;
        out.mainST = t ? Vec4(t->tiling.x, t->tiling.y, t->offset.x, t->offset.y) : Vec4(1, 1, 0, 0);
        out.texture = t && t->image ? TextureFor(t->image, t->version) : white_;
    }

    void DrawBatches(const Mat4& viewProjection, const FrameLights& lights) {
        // All of the pass's instances go up at once, into a buffer of their own: a buffer an earlier
        // pass of the frame drew from is never rewritten while the GPU may still read it.
        if (nextInstanceBuffer_ == instanceBuffers_.size()) {
            GLuint buffer = 0;
            glGenBuffers(1, &buffer);
            instanceBuffers_.push_back(buffer);
        }
        instanceBuffer_ = instanceBuffers_[nextInstanceBuffer_++];
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)),
                     instances_.data(), GL_STREAM_DRAW);

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glFrontFace(GL_CW);  // clockwise front faces in our left-handed frame survive the view flip
        glActiveTexture(GL_TEXTURE0);
        state_ = {};  // other code may have changed the GL state since the last pass: set it all once
        viewProjection_ = viewProjection;
        lights_ = &lights;
        // The outlines of a run of opaque batches come after the run, before any transparent item (which
        // blends over them, as it did when each outline followed its mesh).
        pendingOutlines_.clear();
        for (std::size_t i = 0; i < batches_.size(); ++i) {
            const Batch& b = batches_[i];
            if (b.look.shader.blend) DrawPendingOutlines();
            // Lit: the variant that does no more than the batch needs (texture and colour, per-pixel
            // normals, point lights).
            bool plain = b.look.texture == white_ && !b.mesh->hasColors;
            if (!UseVariant(
                    b.look.shader.lit ? ToonVariant(plain, b.mesh->flat, lights.pointCount > 0) : SHADE_UNLIT,
                    b.look))
                continue;
            SetBlend(b.look.shader.blend);
            SetCull(b.look.shader.cullBack ? GL_BACK : 0);
            BindTexture(b.look.texture);
            DrawBatch(b);
            if (b.look.outline()) pendingOutlines_.push_back(i);
        }
        DrawPendingOutlines();
        glBindVertexArray(0);
        lights_ = nullptr;
    }

    // Outline: the back faces of a shell pushed out along the normals, in the outline colour.
    void DrawPendingOutlines() {
        if (pendingOutlines_.empty()) return;
        SetBlend(false);
        SetCull(GL_FRONT);
        for (std::size_t i : pendingOutlines_) {
            const Batch& b = batches_[i];
            if (UseVariant(SHADE_OUTLINE, b.look)) DrawBatch(b);
        }
        pendingOutlines_.clear();
    }

    // False when the variant cannot be had (its link failed; logged once): its batches are left out.
    bool UseVariant(int variant, const Look& look) {
        Program& p = programs_[variant];
        if (!p.id && !EnsureLinked(variant)) return false;
        if (state_.program != variant) {
            glUseProgram(p.id);
            state_.program = variant;
            p.SendPass(viewProjection_, *lights_);
        }
        p.SendLook(look);
        return true;
    }

    bool EnsureLinked(int variant) {
        Program& p = programs_[variant];
        if (p.id) return true;
        if (linkFailed_[variant]) return false;
        std::string error;
        if (Link(variant, p, error)) return true;
        linkFailed_[variant] = true;
        Log::Error("Renderer: shader variant " + std::to_string(variant) + " cannot be used: " + error);
        return false;
    }

    void SetBlend(bool on) {
        if (state_.blend == static_cast<int>(on)) return;
        state_.blend = on;
        if (on) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
    }

    // 0: no culling, else the faces culled (GL_BACK, GL_FRONT).
    void SetCull(GLenum cull) {
        if (state_.cull == static_cast<int>(cull)) return;
        if (cull == 0) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(cull);
        }
        state_.cull = static_cast<int>(cull);
    }

    void BindTexture(GLuint texture) {
        if (state_.texture == texture) return;
        glBindTexture(GL_TEXTURE_2D, texture);
        state_.texture = texture;
    }

    void DrawBatch(const Batch& b) {
        glBindVertexArray(b.mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // No base instance in GL 3.3 / GLES 3.0: the instance attributes start at the batch instead.
        std::size_t base = static_cast<std::size_t>(b.firstInstance) * sizeof(InstanceData);
        for (GLuint c = 0; c < INSTANCE_ATTRIBUTES; ++c) {
            glVertexAttribPointer(FIRST_INSTANCE_ATTRIBUTE + c, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  reinterpret_cast<const void*>(base + c * 4 * sizeof(float)));
        }
        glDrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(b.indexOffset), b.instanceCount);
        std::int64_t triangles = static_cast<std::int64_t>(b.indexCount / 3) * b.instanceCount;
        ++stats_.drawCalls;
        stats_.triangles += triangles;
        if (state_.program == SHADE_OUTLINE) stats_.shellTriangles += triangles;
        if (flushTriangles_ > 0) {
            trianglesSinceFlush_ += triangles;
            if (trianglesSinceFlush_ >= flushTriangles_) {
                glFlush();
                trianglesSinceFlush_ = 0;
            }
        }
    }

    GLuint TextureFor(const std::shared_ptr<const Image>& image, std::uint64_t version) {
        if (image->empty()) return white_;
        if (auto it = textures_.find(image.get()); it != textures_.end()) {
            TextureEntry& e = it->second;
            if (!e.image.expired() && e.image.lock() == image && e.version == version && e.id) {
                e.lastUsed = frame_;
                return e.id;
            }
        }
        // An image loaded from a file decodes its pixels now, for the upload, and lets them go after.
        const std::vector<std::uint8_t>& rgba = image->pixels();
        if (rgba.size() < static_cast<std::size_t>(image->width) * image->height * 4) return white_;
        TextureEntry& e = textures_[image.get()];
        e.lastUsed = frame_;
        e.image = image;
        e.version = version;
        if (!e.id) glGenTextures(1, &e.id);
        glBindTexture(GL_TEXTURE_2D, e.id);
        // Textures have v = 0 at the bottom: rows go up from the last row of the image.
        std::size_t row = static_cast<std::size_t>(image->width) * 4;
        flipped_.resize(row * static_cast<std::size_t>(image->height));
        for (int y = 0; y < image->height; ++y) {
            std::memcpy(&flipped_[static_cast<std::size_t>(y) * row],
                        &rgba[static_cast<std::size_t>(image->height - 1 - y) * row], row);
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // An image that changes (the glyph atlas, as text needs new glyphs) is written over in place: new
        // storage each time would leave the old one to the driver until it has finished with it, and a
        // software rasteriser's memory grows by a whole picture per change.
        bool inPlace = e.width == image->width && e.height == image->height;
        e.width = image->width;
        e.height = image->height;
        UploadLevel(0, image->width, image->height, flipped_.data(), inPlace);
        UploadMipmaps(image->width, image->height, inPlace);
        SetSampling();
        image->ReleasePixels();  // the GPU has its copy (an image made in memory keeps its own)
        // A big scratch picture is not kept for the next upload either.
        if (flipped_.capacity() > KEPT_SCRATCH_BYTES) {
            std::vector<std::uint8_t>().swap(flipped_);
            std::vector<std::uint8_t>().swap(mipScratch_);
        }
        return e.id;
    }

    // How every texture of ours is sampled (the bound one is set).
    static void SetSampling() {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }

    // The smaller levels of the texture just uploaded from flipped_, each the 2 x 2 average of the one
    // above (what glGenerateMipmap does). Made here rather than by the GPU: a software rasteriser
    // builds a shader for glGenerateMipmap on first use, which held up the first frame by 100 ms.
    static void UploadLevel(int level, int width, int height, const std::uint8_t* pixels, bool inPlace) {
        if (inPlace) {
            glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        } else {
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        }
    }

    void UploadMipmaps(int width, int height, bool inPlace) {
        std::vector<std::uint8_t>* above = &flipped_;
        std::vector<std::uint8_t>* below = &mipScratch_;
        for (int level = 1; width > 1 || height > 1; ++level) {
            int w = std::max(1, width / 2), h = std::max(1, height / 2);
            below->resize(static_cast<std::size_t>(w) * h * 4);
            const std::uint8_t* src = above->data();
            std::uint8_t* dst = below->data();
            for (int y = 0; y < h; ++y) {
                // An odd size folds its last row or column into the one before.
                int y0 = std::min(y * 2, height - 1), y1 = std::min(y * 2 + 1, height - 1);
                const std::uint8_t* r0 = src + static_cast<std::size_t>(y0) * width * 4;
                const std::uint8_t* r1 = src + static_cast<std::size_t>(y1) * width * 4;
                for (int x = 0; x < w; ++x) {
                    int x0 = std::min(x * 2, width - 1) * 4, x1 = std::min(x * 2 + 1, width - 1) * 4;
                    for (int c = 0; c < 4; ++c) {
                        dst[(static_cast<std::size_t>(y) * w + x) * 4 + c] = static_cast<std::uint8_t>(
                            (r0[x0 + c] + r0[x1 + c] + r1[x0 + c] + r1[x1 + c] + 2) / 4);
                    }
                }
            }
            UploadLevel(level, w, h, below->data(), inPlace);
            std::swap(above, below);
            width = w;
            height = h;
        }
    }

    void PurgeTextures() {
        for (auto it = textures_.begin(); it != textures_.end();) {
            if (it->second.image.expired()) {
                glDeleteTextures(1, &it->second.id);
                it = textures_.erase(it);
            } else {
                ++it;
            }
        }
    }

    GpuMesh* Upload(const Mesh& mesh) {
        auto* gm = dynamic_cast<GpuMesh*>(mesh.gpu.get());
        if (gm && gm->generation == generation_ && mesh.gpuVersion == mesh.version()) return gm;
        if (!gm || gm->generation != generation_) {
            auto made = std::make_shared<GpuMesh>();
            made->generation = generation_;
            glGenVertexArrays(1, &made->vao);
            glGenBuffers(1, &made->vbo);
            glGenBuffers(1, &made->ebo);
            glBindVertexArray(made->vao);
            glBindBuffer(GL_ARRAY_BUFFER, made->vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, made->ebo);
            constexpr GLsizei stride = 12 * sizeof(float);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(3 * sizeof(float)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(6 * sizeof(float)));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(8 * sizeof(float)));
            for (GLuint a = FIRST_INSTANCE_ATTRIBUTE; a < FIRST_INSTANCE_ATTRIBUTE + INSTANCE_ATTRIBUTES;
                 ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribDivisor(a, 1);
            }
            glBindVertexArray(0);
            mesh.gpu = made;
            gm = made.get();
        }
        const auto& v = mesh.vertices();
        const auto& n = mesh.normals();
        const auto& uv = mesh.uvs();
        const auto& c = mesh.colors();
        gm->hasColors = !c.empty();
        vertexData_.resize(v.size() * 12);
        for (std::size_t i = 0; i < v.size(); ++i) {
            float* o = &vertexData_[i * 12];
            Vec3 nn = i < n.size() ? n[i] : Vec3(0, 1, 0);
            Vec2 t = i < uv.size() ? uv[i] : Vec2(0);
            Color cc = i < c.size() ? c[i] : Color::White();
            o[0] = v[i].x, o[1] = v[i].y, o[2] = v[i].z;
            o[3] = nn.x, o[4] = nn.y, o[5] = nn.z;
            o[6] = t.x, o[7] = t.y;
            o[8] = cc.r, o[9] = cc.g, o[10] = cc.b, o[11] = cc.a;
        }
        indexData_.clear();
        gm->subMeshes.clear();
        for (int s = 0; s < std::max(1, mesh.subMeshCount()); ++s) {
            const auto& tri = mesh.triangles(s);
            gm->subMeshes.emplace_back(indexData_.size() * sizeof(std::uint32_t),
                                       static_cast<GLsizei>(tri.size()));
            indexData_.insert(indexData_.end(), tri.begin(), tri.end());
        }
        gm->flat = !n.empty() && std::all_of(indexData_.begin(), indexData_.end(),
                                             [&](std::uint32_t i) { return i < n.size(); });
        for (std::size_t t = 0; gm->flat && t + 2 < indexData_.size(); t += 3)
            gm->flat = n[indexData_[t]] == n[indexData_[t + 1]] && n[indexData_[t]] == n[indexData_[t + 2]];
        glBindVertexArray(gm->vao);
        glBindBuffer(GL_ARRAY_BUFFER, gm->vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexData_.size() * sizeof(float)),
                     vertexData_.data(), GL_DYNAMIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indexData_.size() * sizeof(std::uint32_t)), indexData_.data(),
                     GL_DYNAMIC_DRAW);
        glBindVertexArray(0);
        mesh.gpuVersion = mesh.version();
        return gm;
    }

    void MakeTarget(Size2 size) {
        DeleteTarget();
        target_ = size;
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.width, size.height);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("Renderer: the off-screen picture could not be made complete");
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void DeleteTarget() {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (color_) glDeleteTextures(1, &color_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
        fbo_ = color_ = depth_ = 0;
        target_ = {};
    }

    // The GL state the draws of a pass have set, so a batch changes only what differs (-1: unknown).
    struct DrawState {
        int program = -1, blend = -1, cull = -1;
        GLuint texture = ~0u;
    };

    Window& window_;
    int generation_ = 0;
    std::int64_t frame_ = 0;
    Program programs_[SHADER_VARIANTS];
    bool linkFailed_[SHADER_VARIANTS] = {};
    // WarmUpNext's target and triangle.
    struct WarmUp {
        GLuint fbo = 0, color = 0, depth = 0;
        Mesh mesh;
    } warm_;
    std::size_t nextWarmUp_ = 0;
    GLuint present_ = 0, presentVao_ = 0;
    GLuint white_ = 0;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    Size2 target_{};
    bool hasPicture_ = false;
    std::unordered_map<const Image*, TextureEntry> textures_;
    std::vector<float> vertexData_;
    std::vector<std::uint32_t> indexData_;
    std::vector<std::uint8_t> flipped_, mipScratch_;
    // Per pass, reused: nothing is allocated once they have grown.
    std::vector<Batch> batches_;
    std::vector<InstanceData> instances_;
    std::vector<std::size_t> pendingOutlines_;
    std::vector<GLuint> instanceBuffers_;  // one per pass of a frame
    std::size_t nextInstanceBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    DrawState state_;
    std::int64_t flushTriangles_ = 0;  // 0: no flushes of our own
    std::int64_t trianglesSinceFlush_ = 0;
    FrameStats stats_, lastStats_;
    Mat4 viewProjection_{1.0f};
    const FrameLights* lights_ = nullptr;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateGlBackend(Window& window, std::string& error) {
    window.MakeCurrent();
    auto backend = std::make_unique<GlBackend>(window);
    if (!backend->Init(error)) return nullptr;
    return backend;
}

}  // namespace engine
