/*
 * Turns a rectangle into four coloured, textured corners in design space and hands them on as two
 * triangles. drawQuad works out the corners and calls the virtual drawQuadCorners, whose version
 * here ends in the backend's drawTriangles. A backend that wants no geometry gets only the count.
 */
#include "engine/render/Renderer.h"

namespace engine {

void Renderer::drawQuad(const Texture* texture, const Rect& r, const Rect& uv, bool rotatedUv, const AffineTransform& m,
                        const Color4B& color) {
    if (!wantsGeometry()) {
        countQuad();
        return;
    }
    Vertex v[4];
    const Vec2 corners[4] = {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}};
    // Texture v runs downwards in the image while design y runs up.
    Vec2 tex[4] = {{uv.minX(), uv.maxY()}, {uv.maxX(), uv.maxY()}, {uv.maxX(), uv.minY()}, {uv.minX(), uv.minY()}};
    // Going up the quad's left side, from corner 0 to corner 3, now moves right along the sheet,
    // from (minX, minY) to (maxX, minY).
    if (rotatedUv) {
        // The frame sits turned 90 degrees clockwise in the sheet.
        tex[0] = {uv.minX(), uv.minY()};
        tex[1] = {uv.minX(), uv.maxY()};
        tex[2] = {uv.maxX(), uv.maxY()};
        tex[3] = {uv.maxX(), uv.minY()};
    }
    for (int i = 0; i < 4; ++i) {
        Vec2 p = m.apply(corners[i]);
        v[i].x = p.x;
        v[i].y = p.y;
        v[i].u = tex[i].x;
        v[i].v = tex[i].y;
        v[i].color = color;
    }
    drawQuadCorners(texture, v);
}

void Renderer::drawQuadCorners(const Texture* texture, const Vertex (&corners)[4]) {
    static const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(texture, corners, 4, indices, 6);
}

}  // namespace engine
