#include "engine/render/gl_backend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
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
    std::uint64_t version = 0;
    std::int64_t lastUsed = 0;
};

GLuint Compile(GLenum type, const char* body, std::string& error) {
    const char* sources[] = {SHADER_VERSION_GL, body};
    GLuint s = glCreateShader(type);
    glShaderSource(s, 2, sources, nullptr);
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
        GLuint vs = Compile(GL_VERTEX_SHADER, MESH_VERTEX_SHADER, error);
        if (!vs) return false;
        GLuint fs = Compile(GL_FRAGMENT_SHADER, MESH_FRAGMENT_SHADER, error);
        if (!fs) return false;
        program_ = glCreateProgram();
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        glLinkProgram(program_);
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(program_, sizeof log, nullptr, log);
            error = std::string("shader link failed: ") + log;
            return false;
        }
        auto loc = [&](const char* name) { return glGetUniformLocation(program_, name); };
        uModel_ = loc("uModel");
        uNormalMatrix_ = loc("uNormalMatrix");
        uViewProjection_ = loc("uViewProjection");
        uMainST_ = loc("uMainST");
        uOutline_ = loc("uOutline");
        uMainTexture_ = loc("uMainTexture");
        uBaseColor_ = loc("uBaseColor");
        uDimColor_ = loc("uDimColor");
        uDimCurveColor_ = loc("uDimCurveColor");
        uOutlineColor_ = loc("uOutlineColor");
        uImpact_ = loc("uImpact");
        uMode_ = loc("uMode");
        uBlend_ = loc("uBlend");
        uHasKeyLight_ = loc("uHasKeyLight");
        uKeyDirection_ = loc("uKeyDirection");
        uKeyColor_ = loc("uKeyColor");
        uAmbient_ = loc("uAmbient");
        uPointCount_ = loc("uPointCount");
        uPointPositionRange_ = loc("uPointPositionRange");
        uPointColor_ = loc("uPointColor");

        const std::uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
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
        DeleteTarget();
        glDeleteProgram(program_);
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
        glUseProgram(program_);
        Mat4 viewProjection = pass.projection * pass.view;
        glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform1i(uMainTexture_, 0);
        glUniform1i(uHasKeyLight_, lights.hasKeyLight ? 1 : 0);
        glUniform3fv(uKeyDirection_, 1, glm::value_ptr(lights.keyDirection));
        glUniform3fv(uKeyColor_, 1, glm::value_ptr(lights.keyColor));
        glUniform3fv(uAmbient_, 1, glm::value_ptr(lights.ambient));
        glUniform1i(uPointCount_, lights.pointCount);
        if (lights.pointCount > 0) {
            glUniform4fv(uPointPositionRange_, lights.pointCount,
                         glm::value_ptr(lights.pointPositionRange[0]));
            glUniform3fv(uPointColor_, lights.pointCount, glm::value_ptr(lights.pointColor[0]));
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glFrontFace(GL_CW);  // clockwise front faces in our left-handed frame survive the view flip
        glActiveTexture(GL_TEXTURE0);
        const Material* lastMaterial = nullptr;
        for (const DrawItem& item : items) {
            GpuMesh* gm = Upload(*item.mesh);
            if (!gm || item.subMesh < 0 || item.subMesh >= static_cast<int>(gm->subMeshes.size())) continue;
            auto [offset, count] = gm->subMeshes[static_cast<std::size_t>(item.subMesh)];
            if (count == 0) continue;
            const MaterialParams& p = item.material->params();
            if (item.material != lastMaterial) {
                ApplyMaterial(p);
                lastMaterial = item.material;
            }
            glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(item.model));
            glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
            glUniformMatrix3fv(uNormalMatrix_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            glBindVertexArray(gm->vao);
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));
            if (p.shader.lit && !p.shader.blend && p.outlineWidth > 0) {
                // Outline: the back faces of a shell pushed out along the normals.
                glCullFace(GL_FRONT);
                glEnable(GL_CULL_FACE);
                glUniform1i(uMode_, SHADE_OUTLINE);
                glUniform1f(uOutline_, p.outlineWidth);
                glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));
                glUniform1f(uOutline_, 0);
                glCullFace(GL_BACK);
                lastMaterial = nullptr;
            }
        }
        glBindVertexArray(0);
        glDisable(GL_SCISSOR_TEST);
    }

    void EndFrame() override {
        hasPicture_ = true;
        Size2 win = window_.size();
        PixelRect d = FitInside(target_, win);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glViewport(0, 0, win.width, win.height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBlitFramebuffer(0, 0, target_.width, target_.height, d.x, d.y, d.x + d.width, d.y + d.height,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        window_.SwapBuffers();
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
    void ApplyMaterial(const MaterialParams& p) {
        const ShaderInfo& s = p.shader;
        if (s.blend) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        if (s.cullBack) {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        } else {
            glDisable(GL_CULL_FACE);
        }
        glUniform1i(uMode_, s.lit ? SHADE_TOON : SHADE_UNLIT);
        glUniform1i(uBlend_, s.blend ? 1 : 0);
        glUniform1f(uOutline_, 0);
        auto color = [](GLint at, const Color& c) { glUniform4f(at, c.r, c.g, c.b, c.a); };
        color(uBaseColor_, p.baseColor);
        color(uDimColor_, p.dimColor);
        color(uDimCurveColor_, p.dimCurveColor);
        color(uOutlineColor_, p.outlineColor);
        glUniform1f(uImpact_, p.textureImpact);
        const MaterialTextureSlot* t = p.mainTexture;
        if (t) {
            glUniform4f(uMainST_, t->tiling.x, t->tiling.y, t->offset.x, t->offset.y);
        } else {
            glUniform4f(uMainST_, 1, 1, 0, 0);
        }
        glBindTexture(GL_TEXTURE_2D, t && t->image ? TextureFor(t->image, t->version) : white_);
    }

    GLuint TextureFor(const std::shared_ptr<const Image>& image, std::uint64_t version) {
        if (image->empty() || image->rgba.size() < static_cast<std::size_t>(image->width) * image->height * 4)
            return white_;
        TextureEntry& e = textures_[image.get()];
        bool same = !e.image.expired() && e.image.lock() == image;
        e.lastUsed = frame_;
        if (same && e.version == version && e.id) return e.id;
        e.image = image;
        e.version = version;
        if (!e.id) glGenTextures(1, &e.id);
        glBindTexture(GL_TEXTURE_2D, e.id);
        // Textures have v = 0 at the bottom: rows go up from the last row of the image.
        std::size_t row = static_cast<std::size_t>(image->width) * 4;
        flipped_.resize(row * static_cast<std::size_t>(image->height));
        for (int y = 0; y < image->height; ++y) {
            std::memcpy(&flipped_[static_cast<std::size_t>(y) * row],
                        &image->rgba[static_cast<std::size_t>(image->height - 1 - y) * row], row);
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     flipped_.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        return e.id;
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
            glBindVertexArray(0);
            mesh.gpu = made;
            gm = made.get();
        }
        const auto& v = mesh.vertices();
        const auto& n = mesh.normals();
        const auto& uv = mesh.uvs();
        const auto& c = mesh.colors();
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

    Window& window_;
    int generation_ = 0;
    std::int64_t frame_ = 0;
    GLuint program_ = 0, white_ = 0;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    Size2 target_{};
    bool hasPicture_ = false;
    std::unordered_map<const Image*, TextureEntry> textures_;
    std::vector<float> vertexData_;
    std::vector<std::uint32_t> indexData_;
    std::vector<std::uint8_t> flipped_;
    GLint uModel_ = -1, uNormalMatrix_ = -1, uViewProjection_ = -1, uMainST_ = -1, uOutline_ = -1,
          uMainTexture_ = -1;
    GLint uBaseColor_ = -1, uDimColor_ = -1, uDimCurveColor_ = -1, uOutlineColor_ = -1, uImpact_ = -1,
          uMode_ = -1;
    GLint uBlend_ = -1, uHasKeyLight_ = -1, uKeyDirection_ = -1, uKeyColor_ = -1, uAmbient_ = -1,
          uPointCount_ = -1;
    GLint uPointPositionRange_ = -1, uPointColor_ = -1;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateGlBackend(Window& window, std::string& error) {
    window.MakeCurrent();
    auto backend = std::make_unique<GlBackend>(window);
    if (!backend->Init(error)) return nullptr;
    return backend;
}

}  // namespace engine
