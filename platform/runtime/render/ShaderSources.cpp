/*
 * Holds the renderer's GLSL bodies and joins them, behind #define lines, into the variants the
 * programs compile. The scene can be lit in two ways: kWorldVertex with mapFragment or
 * kObjectFragment works per pixel, vertexLitVertex with vertexLitFragment per vertex. Both take
 * their sky colour and tone curve from kAtmosphere, as the two skies do, and place a mesh through
 * kMeshInputs. The std::string constants are built at start-up in the order they stand, so a
 * shared piece must stay above the strings that use it.
 */
#include "platform/runtime/render/ShaderSources.h"

namespace sp::runtime::shaders {

namespace {

// Lighting shared by the world and the sky, so the horizon and the fog agree.
constexpr const char* kAtmosphere = R"GLSL(
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;

vec3 skyColor(vec3 dir) {
  float up = dir.y;
  vec3 c = up >= 0.0 ? mix(uHorizon, uZenith, pow(clamp(up, 0.0, 1.0), 0.5))
                     : mix(uHorizon, uGround, clamp(-up * 4.0, 0.0, 1.0));
  float sun = max(dot(dir, uSunDir), 0.0);
#ifdef NO_SUN_DISC
  c += uSunColor * pow(sun, 8.0) * 0.18;  // the disc is smaller than the gaps between vertices
#else
  c += uSunColor * (pow(sun, 800.0) * 8.0 + pow(sun, 8.0) * 0.18);
#endif
  return c;
}

vec3 toneMap(vec3 c) {
  // A filmic curve (Narkowicz's fit of ACES), then display gamma.
  c *= 0.85;
  c = clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
  return sqrt(c);
}

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

float valueNoise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), f.x),
             mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), f.x), f.y);
}
)GLSL";

}  // namespace

namespace {
// Where a prop drawn instanced stands (PropPainter.h); a mesh drawn alone
// reads the place (0, 0, 0) at size 1, unturned.
constexpr const char* kPlacement = R"GLSL(
layout(location = 4) in vec4 aPlace;  // position, size
layout(location = 5) in vec4 aTurn;   // the model's +X axis in the world's X and Z
vec3 placed(vec3 p) {
  return aPlace.xyz + aPlace.w * vec3(aTurn.x * p.x - aTurn.y * p.z, p.y, aTurn.y * p.x + aTurn.x * p.z);
}
vec3 placedNormal(vec3 n) { return vec3(aTurn.x * n.x - aTurn.y * n.z, n.y, aTurn.y * n.x + aTurn.x * n.z); }
)GLSL";

// A mesh vertex as GpuMesh lays it out, and where it goes.
const std::string kMeshInputs = std::string(R"GLSL(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSurface;
uniform mat4 uModel;
uniform mat4 uViewProj;
)GLSL") + kPlacement;
}  // namespace

// Places a vertex twice, first by the instance's place and turn, then by uModel. With aTurn (0, 1)
// a model point (1, 0, 0) turns to (0, 0, 1), so the model's +X faces the world's +Z. Normals go
// through mat3(uModel) without an inverse transpose, which keeps them right for turns and even
// scaling but not for a stretch along one axis; the fragment shader normalises them again. The
// surface number is flat, so a triangle takes it from one of its corners and the corners need to
// agree.
const std::string kWorldVertex = kMeshInputs + R"GLSL(
uniform mat4 uShadowViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
flat out float vSurface;
out vec4 vShadow;
void main() {
  vec4 world = uModel * vec4(placed(aPosition), 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uModel) * placedNormal(aNormal);
  vColor = aColor;
  vSurface = aSurface;
  vShadow = uShadowViewProj * world;
  gl_Position = uViewProj * world;
}
)GLSL";

namespace {
// One shader for the map and for the objects on it, compiled once for the
// objects (paint kinds, glass, chrome) and, with MAP_SURFACES, once for each
// of the map's shades (SHADE_PLAIN, _ASPHALT, _PAVEMENT, _GRASS, _FACADE,
// _WATER), each with only its own surface's work. Compiling is most of a
// software renderer's start-up, and the menu draws no map.
constexpr const char* kWorldShading = R"GLSL(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
flat in float vSurface;
in vec4 vShadow;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec4 uPaint;     // rgb; a = 1 when a material colours this part
uniform int uPaintKind;  // 0 normal, 1 matte, 2 chrome
uniform int uShadowTaps; // 0 without a shadow map
uniform float uShadowTexel;
uniform highp sampler2DShadow uShadowMap;
uniform float uTime;
uniform int uWaterReflects;  // 1: uReflection holds the scene mirrored in the sea; 0: the sky alone
uniform sampler2D uReflection;
uniform vec2 uSceneTexel;    // one pixel of the scene's target, for where a pixel lies on it
out vec4 fragColor;

const int PAINT = 0, PLAIN = 1, GLASS = 2, EMISSIVE = 3, CHROME = 4, FACADE = 5,
          ASPHALT = 6, PAVEMENT = 7, GRASS = 8, WATER = 9;

float sunShadow(float ndl) {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  bool inside = p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0;
  // One filtered read, or two across the diagonal for a softer edge; none
  // outside the shadowed square or on a face turned from the sun, which takes
  // no sunlight to shade. A software rasteriser runs both sides of a branch
  // at every pixel, but leaves a loop once no pixel of the block needs
  // another turn: the reads are a loop, at an explicit level, as a loop's
  // pixels may not all reach its texture reads.
  int taps = inside && ndl > 0.0 ? uShadowTaps : 0;
  p.z -= uShadowTexel * (0.6 + 2.0 * (1.0 - ndl));
  float t = uShadowTaps == 1 ? 0.0 : uShadowTexel * 0.75;
  float sum = 0.0;
  for (int i = 0; i < taps; ++i)
    sum += textureLod(uShadowMap, p + vec3(i == 0 ? -t : t, i == 0 ? -t : t, 0.0), 0.0);
  return taps == 0 ? 1.0 : sum / float(taps);
}

float fresnel(float f0, float cosTheta) {
  return f0 + (1.0 - f0) * pow(1.0 - clamp(cosTheta, 0.0, 1.0), 5.0);
}

#ifdef MAP_SURFACES
// A repeating rectangle inside each cell of `uv`, soft by one pixel; fades to
// its average coverage where cells shrink below a few pixels, so distant
// facades do not shimmer.
float cellMask(vec2 uv, vec2 lo, vec2 hi) {
  vec2 f = fract(uv);
  vec2 w = max(fwidth(uv), vec2(1e-4));
  vec2 inside = smoothstep(lo - w, lo + w, f) * (1.0 - smoothstep(hi - w, hi + w, f));
  float average = (hi.x - lo.x) * (hi.y - lo.y);
  return mix(inside.x * inside.y, average, smoothstep(0.12, 0.45, max(w.x, w.y)));
}
#endif

#ifdef SHADE_WATER
// The mirror holds the scene as displayed: back through the tone curve to
// light, so the sea's Fresnel, glint and fog treat it as they treat the sky.
vec3 fromDisplay(vec3 shown) {
  vec3 y = min(shown * shown, vec3(0.995));
  vec3 a = 2.51 - 2.43 * y, b = 0.03 - 0.59 * y;
  return (sqrt(b * b + 0.56 * a * y) - b) / (2.0 * a) / 0.85;
}
#endif

void main() {
  int surface = int(vSurface + 0.5);
  vec3 n = normalize(vNormal);
  vec3 toEye = uCamera - vWorld;
  float dist = length(toEye);
  vec3 v = toEye / dist;
  vec3 r = reflect(-v, n);
  vec3 base = uPaint.a > 0.5 && surface == PAINT ? uPaint.rgb : vColor.rgb;
  vec3 albedo = base * base;

  float ndl = max(dot(n, uSunDir), 0.0);
  float lit = ndl * sunShadow(ndl);
  vec3 ambient = mix(uGround * 0.9, uZenith * 0.55 + uHorizon * 0.35, n.y * 0.5 + 0.5);
  vec3 h = normalize(uSunDir + v);
  float ndh = max(dot(n, h), 0.0);
  float ndv = max(dot(n, v), 0.0);
  float fogShare = 1.0;
  float fog = 1.0 - exp(-pow(dist * uFogDensity, 2.0));
  vec3 haze = uFogColor + uSunColor * 0.25 * pow(max(dot(-v, uSunDir), 0.0), 6.0);

  vec3 color;
#if !defined(MAP_SURFACES) || defined(SHADE_PLAIN)
  if (surface == EMISSIVE) {
    color = albedo * 1.7 + albedo * lit * 0.2;
    fogShare = 0.55;
  }
#ifndef MAP_SURFACES
  else if (surface == CHROME || (surface == PAINT && uPaintKind == 2)) {
    float f = fresnel(0.0, ndv);
    vec3 tint = surface == CHROME ? vec3(0.9) : max(albedo, vec3(0.04));
    color = skyColor(r) * mix(tint, vec3(1.0), f) * (0.35 + 0.65 * max(lit, 0.3)) +
            uSunColor * pow(ndh, 300.0) * 4.0 * lit + albedo * ambient * 0.08;
  } else if (surface == GLASS) {
    float f = fresnel(0.06, ndv);
    color = albedo * ambient * 0.6 + skyColor(r) * (0.1 + 0.8 * f) + uSunColor * pow(ndh, 200.0) * 3.0 * lit;
  } else if (surface == PAINT && uPaintKind == 1) {
    // Matte: flat diffuse with a faint dusty sheen at grazing angles, no highlight.
    color = albedo * (ambient + uSunColor * lit) * 0.95 + ambient * 0.05 * pow(1.0 - ndv, 3.0);
  } else if (surface == PAINT) {
    // Gloss: a tight sun highlight and a clear-coat reflection of the sky.
    float f = fresnel(0.05, ndv);
    color = albedo * (ambient + uSunColor * lit) + uSunColor * pow(ndh, 90.0) * 1.6 * lit +
            skyColor(r) * f * 0.9;
  }
#endif
  else {
    color = albedo * (ambient + uSunColor * lit) + uSunColor * pow(ndh, 24.0) * 0.05 * lit;
  }
#elif defined(SHADE_FACADE)
  vec3 t = normalize(vec3(n.z, 0.0, -n.x));
  vec2 uv = vec2(dot(vWorld, t) / 3.0, (vWorld.y - 0.15) / 3.2);
  bool ground = uv.y < 1.0;
  // Shop windows on the ground floor, smaller ones above; the bounds are
  // chosen first, so the mask is worked out once.
  float mask = cellMask(uv, ground ? vec2(0.06, 0.12) : vec2(0.2, 0.3), ground ? vec2(0.94, 0.8) : vec2(0.8, 0.86));
  mask *= step(0.2, 1.0 - abs(n.y));
  vec2 cell = floor(uv) + vec2(floor(dot(vWorld, n)) * 7.13, 0.0);
  float glow = step(0.86, hash(cell)) * (ground ? 0.6 : 0.35);
  vec3 wall = albedo * (ambient + uSunColor * lit);
  vec3 pane = vec3(0.02, 0.03, 0.045) + skyColor(r) * (0.18 + 0.5 * fresnel(0.04, ndv)) +
              vec3(1.0, 0.78, 0.45) * glow + uSunColor * pow(ndh, 150.0) * 2.0 * lit;
  color = mix(wall, pane, mask);
#elif defined(SHADE_WATER)
  // Two swells and a chop, flattening out with distance so far water does not shimmer.
  vec2 p = vWorld.xz;
  float calm = 1.0 - smoothstep(60.0, 280.0, dist);
  vec2 slope = vec2(cos(p.x * 0.09 + p.y * 0.03 + uTime * 1.1) + 0.6 * cos(p.x * 0.31 - uTime * 1.9),
                    cos(p.y * 0.11 - p.x * 0.02 + uTime * 0.9) + 0.6 * cos(p.y * 0.27 + uTime * 1.7));
  vec3 wn = normalize(vec3(-slope.x * 0.09 * calm, 1.0, -slope.y * 0.09 * calm));
  float f = fresnel(0.02, max(dot(wn, v), 0.0));
  vec3 deep = albedo * (ambient * 0.9 + uSunColor * 0.2 * ndl);
  // The mirror read where this pixel lies on the screen, moved by the waves' slope.
  vec3 mirrored = fromDisplay(texture(uReflection, gl_FragCoord.xy * uSceneTexel + wn.xz * 0.3).rgb);
  vec3 seen = mix(skyColor(reflect(-v, wn)), mirrored, float(uWaterReflects));
  vec3 wh = normalize(uSunDir + v);
  vec3 glint = uSunColor * pow(max(dot(wn, wh), 0.0), 400.0) * 4.0 * lit;
  // What the mirror holds is fogged along its whole way to the eye, over the
  // water too: the fog here covers the deep colour and the glint alone.
  color = mix(mix(deep, haze, fog), seen, 0.12 + 0.8 * f) + glint * (1.0 - fog);
  fogShare = 0.0;
#else
#if defined(SHADE_ASPHALT)
  float grain = mix(0.9 + 0.12 * hash(floor(vWorld.xz * 2.0)), 0.96, clamp(dist / 40.0, 0.0, 1.0));
  albedo *= grain * (0.92 + 0.16 * valueNoise(vWorld.xz * 0.15));
#elif defined(SHADE_PAVEMENT)
  albedo *= 1.0 - 0.18 * (1.0 - cellMask(vWorld.xz / 1.2, vec2(0.04), vec2(0.96)));
  albedo *= 0.95 + 0.1 * valueNoise(vWorld.xz * 0.3);
#else
  albedo *= 0.75 + 0.45 * valueNoise(vWorld.xz * 0.06) * (0.8 + 0.4 * valueNoise(vWorld.xz * 0.5));
#endif
  color = albedo * (ambient + uSunColor * lit) + uSunColor * pow(ndh, 24.0) * 0.05 * lit;
#endif

  color = mix(color, haze, fog * fogShare);
  fragColor = vec4(toneMap(color), 1.0);
}
)GLSL";

}  // namespace

// Builds the per-pixel shader of one shade, to be linked with kWorldVertex. MAP_SURFACES takes out
// the chrome, glass and paint branches, and the SHADE_ name picks the surface code when the shader
// is compiled. SHADE_GRASS is tested nowhere: grass is the last #else, so a shade added without a
// branch of its own would be drawn as grass. Facade cells are 3 m wide and 3.2 m high from y =
// 0.15, so the ground floor ends at 3.35 m, and an upper window spans 0.2 to 0.8 of a cell, 1.8 m.
std::string mapFragment(MapShade shade) {
  // Indexed by the shade's value, so the names must keep MapShade's order. If kMapShades grows
  // without a name here, the entry is null and cannot be appended to a string.
  static constexpr const char* kShadeNames[kMapShades] = {"FACADE",   "PLAIN", "ASPHALT",
                                                          "PAVEMENT", "GRASS", "WATER"};
  // The defines lead because the shading body tests them, and the precision line precedes the
  // first float, which GLES demands of a fragment shader. In the water variant fromDisplay undoes
  // toneMap by solving its curve as a quadratic: 0.56 is four times the curve's 0.14, and the
  // division by 0.85 takes back the exposure. A change to the constants of one must be carried
  // into the other, or the mirrored scene shifts in brightness.
  return std::string("#define MAP_SURFACES\n#define SHADE_") +
         kShadeNames[static_cast<size_t>(shade)] + "\nprecision highp float;\n" + kAtmosphere +
         kWorldShading;
}
// Without MAP_SURFACES the surface number and uPaintKind choose the material at each pixel; uPaint
// replaces the vertex colour on PAINT parts alone. Colours are squared into light before shading,
// 0.5 becoming 0.25, and toneMap's square root brings them back for display. The shadow bias grows
// as a face turns from the sun: 0.6 of uShadowTexel at ndl 1, 2.2 at ndl 0.2. Fog follows the
// squared distance, so at dist * uFogDensity = 1 it covers 63 %, and emissive parts take 0.55 of
// that to stay visible farther off.
const std::string kObjectFragment =
    std::string("precision highp float;\n") + kAtmosphere + kWorldShading;

namespace {
// "Low" and "Medium": the light worked out at the vertices, so each pixel only
// blends a colour and the fog; with WINDOWS (facades) a window pattern and
// the stone ledges at each floor line on near walls, with RIPPLE (the sea) a ripple. Software
// rasterisers run every branch of a shader for every pixel, and the world shader has many; this one
// has none per pixel. Compiled with SHADOWED ("Medium") it also takes one
// shadow-map sample a pixel, choosing between the colour in sunlight and in
// shade, both worked out at the vertex.
// A wall, a road or a patch of sand is flat and one colour, so its light is
// the same at every corner: handed on once a triangle, not interpolated at
// every pixel. The kerbs, roofs and round things of the plain shade, and the
// props drawn with it, are lit corner by corner.
constexpr const char* kWallLight = R"GLSL(
#if defined(WINDOWS) || defined(FLAT_FACES)
#define WALL flat
#else
#define WALL
#endif
)GLSL";

// Works out two finished colours per vertex, one with the sun's ndl and one with 0, for the
// fragment shader to choose between. They are tone-mapped here, so later blends happen in display
// colours and must not be tone-mapped again. The shadow coordinate is not divided by w, which
// holds while uShadowViewProj is orthographic. On facades aColor.a carries the ledge flag, and the
// 1e-5 added to the wall's direction keeps normalize from a zero vector where the normal points
// straight up. The window pattern is half faded at 85 m, midway between 50 and 120.
constexpr const char* kVertexLitVertexBody = R"GLSL(
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec4 uPaint;
uniform int uPaintKind;
uniform vec3 uLedgeStone;
uniform vec3 uViewDir;
WALL out vec3 vColor;
out vec3 vToEye;  // the sea's ripple only: it needs the world position
flat out float vFogShare;
flat out vec3 vFogDisplay;  // the fog's colour as displayed
out float vFogDepth;        // the depth along the view times the fog's density
// The facades' own, worked out only for them: llvmpipe shades the vertices on
// the thread that issues the draws.
#ifdef WINDOWS
flat out vec3 vPane;     // the window's colour: the sky it mirrors along the view
flat out vec3 vLedge;    // the floor ledges' stone, lit like the wall
flat out float vLedged;  // 1 on walls that have floor ledges
out vec2 vWindowUv;      // window cells along the facade and up it
out float vWindows;      // how much of the pattern shows: 0 far away
#endif
#ifdef SHADOWED
uniform mat4 uShadowViewProj;
uniform float uShadowTexel;
WALL out vec3 vShade;   // the colour out of the sun
out vec3 vShadowCoord;  // in the shadow map, depth already biased
#ifdef WINDOWS
flat out float vSunward;  // 1 on walls turned to the sun
#endif
#endif

const int PAINT = 0, PLAIN = 1, GLASS = 2, EMISSIVE = 3, CHROME = 4, FACADE = 5, WATER = 9;

// A surface's colour with the sun reaching it as far as `ndl` says.
vec3 surfaceColor(int surface, vec3 albedo, vec3 ambient, vec3 r, float ndl) {
  vec3 diffuse = albedo * (ambient + uSunColor * ndl);
  vec3 color;
  if (surface == EMISSIVE) {
    color = albedo * 1.7;
#ifdef OBJECTS
  } else if (surface == CHROME || (surface == PAINT && uPaintKind == 2)) {
    // A mirror lit at the vertices shows no highlight between them, so it reads
    // from contrast instead: the sky in faces turned up, the dark ground in those
    // turned down.
    vec3 tint = surface == CHROME ? vec3(0.9) : max(albedo, vec3(0.04));
    vec3 seen = mix(uGround * 0.3, skyColor(r) * 1.3, smoothstep(-0.2, 0.1, r.y));
    color = seen * tint * (0.35 + 0.65 * max(ndl, 0.3)) + albedo * ambient * 0.08;
  } else if (surface == GLASS) {
    color = albedo * ambient * 0.6 + skyColor(r) * 0.3;
  } else if (surface == PAINT && uPaintKind == 0) {
    color = diffuse + skyColor(r) * 0.15;  // gloss keeps a sheen of the sky; matte has none
#endif
  } else if (surface == WATER) {
    color = albedo * (ambient * 0.9 + uSunColor * 0.2 * ndl) + uHorizon * 0.12;
  } else {
    color = diffuse;
  }
  return color;
}

void main() {
  vec4 world = uModel * vec4(placed(aPosition), 1.0);
  vec3 n = normalize(mat3(uModel) * placedNormal(aNormal));
  int surface = int(aSurface + 0.5);
  vec3 toEye = uCamera - world.xyz;
  float dist = length(toEye);
  vec3 v = toEye / max(dist, 1e-4);
  vec3 r = reflect(-v, n);
  vec3 base = uPaint.a > 0.5 && surface == PAINT ? uPaint.rgb : aColor.rgb;
  vec3 albedo = base * base;
  float ndl = max(dot(n, uSunDir), 0.0);
  vec3 ambient = mix(uGround * 0.9, uZenith * 0.55 + uHorizon * 0.35, n.y * 0.5 + 0.5);
  float fogShare = surface == EMISSIVE ? 0.55 : 1.0;
  vColor = toneMap(surfaceColor(surface, albedo, ambient, r, ndl));
#ifdef SHADOWED
  vShade = toneMap(surfaceColor(surface, albedo, ambient, r, 0.0));
  vShadowCoord = (uShadowViewProj * world).xyz * 0.5 + 0.5;
  vShadowCoord.z -= uShadowTexel * (0.6 + 2.0 * (1.0 - ndl));
#ifdef WINDOWS
  vSunward = step(1e-4, ndl);
#endif
#endif
  // Mirrored along the view's direction, not each corner's, so the whole wall
  // mirrors one colour and hands it on once.
#ifdef WINDOWS
  vPane = toneMap(vec3(0.03, 0.045, 0.07) + skyColor(reflect(uViewDir, n)) * 0.2);
  vLedge = toneMap(uLedgeStone * uLedgeStone * (ambient + uSunColor * ndl));
  vLedged = aColor.a;
  vec3 along = normalize(vec3(n.z, 0.0, -n.x) + vec3(1e-5, 0.0, 0.0));
  vWindowUv = vec2(dot(world.xyz, along) / 3.0, (world.y - 0.15) / 3.2);
  // Walls only, and faded out before the cells get small enough to shimmer.
  vWindows = step(0.2, 1.0 - abs(n.y)) * (1.0 - smoothstep(50.0, 120.0, dist));
#endif
  vToEye = toEye;
  vFogShare = fogShare;
  vFogDisplay = toneMap(uFogColor);
  gl_Position = uViewProj * world;
  vFogDepth = uFogDensity * gl_Position.w;
}
)GLSL";

// Blends what the vertices worked out, in an order that matters: shadow first, then windows and
// ledges, so panes are not darkened by it, then the ripple, and fog last so that it veils them
// all. The five squarings raise 1 - y/32 to the 32nd power: at depth 1 that gives 0.362 where
// exp(-1) is 0.368. The min with 32 holds the base at 0 or above; past it an even power would rise
// again and distant things would come out of the fog. In RIPPLE, uCamera - vToEye gives back the
// world position.
constexpr const char* kVertexLitFragmentBody = R"GLSL(
WALL in vec3 vColor;
#ifdef WINDOWS
flat in vec3 vPane;
flat in vec3 vLedge;
flat in float vLedged;
in vec2 vWindowUv;
in float vWindows;
#endif
#ifdef RIPPLE
in vec3 vToEye;
#endif
flat in float vFogShare;
flat in vec3 vFogDisplay;
in float vFogDepth;
uniform vec3 uCamera;
uniform float uTime;
#ifdef SHADOWED
WALL in vec3 vShade;
in vec3 vShadowCoord;
uniform highp sampler2DShadow uShadowMap;
#ifdef WINDOWS
flat in float vSunward;
#endif
#endif
out vec4 fragColor;
void main() {
  vec3 color = vColor;
  float sun = 1.0;
#ifdef SHADOWED
  // One read and nothing else: every step at every pixel costs a software
  // rasteriser. Off the square the read clamps to its bare edge (SunShadows.h),
  // and on a face turned from the sun the two colours are the same, so
  // neither needs a test; skipping those faces' reads in a loop cost
  // llvmpipe more than it saved.
  sun = texture(uShadowMap, vShadowCoord);
  color = mix(vShade, vColor, sun);
#endif
#ifdef WINDOWS
  vec2 f = fract(vWindowUv);
  float window = step(0.2, f.x) * step(f.x, 0.8) * step(0.3, f.y) * step(f.y, 0.86);
  color = mix(color, vPane, window * vWindows);
  // A ledge's 18 cm face, centred on the floor line.
  float ledge = step(abs(fract(vWindowUv.y + 0.5) - 0.5), 0.028);
#ifdef SHADOWED
  // A wall turned from the sun is dimmed by its light already.
  sun = max(sun, 1.0 - vSunward);
#endif
  color = mix(color, vLedge * mix(0.6, 1.0, sun), ledge * vLedged * vWindows);
#endif
#ifdef RIPPLE
  // The sea's ripple: two waves of brightness.
  vec2 w = (uCamera - vToEye).xz;
  color *= 1.0 + 0.07 * (sin(w.x * 0.21 + w.y * 0.05 + uTime * 1.4) + sin(w.y * 0.17 - uTime * 1.1));
#endif
  // Fog is the one thing worked out per pixel, since a road or a ground tile
  // is a long triangle and fog from its far corners would haze its near end.
  // It goes by the depth along the view, handed on from the vertices: across
  // a flat face the depth is exact that way, and a software rasteriser
  // interpolates it for less than it divides by gl_FragCoord.w.
  float depth = vFogDepth;
  // exp(-y) as (1 - y/32)^32, within 0.9 % of it everywhere: five products
  // where exp costs a software rasteriser a polynomial and a power of two at
  // every pixel, a few per cent of the city's frame.
  float clear = 1.0 - min(depth * depth, 32.0) / 32.0;
  clear *= clear;
  clear *= clear;
  clear *= clear;
  clear *= clear;
  clear *= clear;
  float fog = (1.0 - clear) * vFogShare;
  fragColor = vec4(mix(color, vFogDisplay, fog), 1.0);
}
)GLSL";

}  // namespace

namespace {
// Both stages of a vertex-lit program take the same defines, so what the
// vertex hands on is declared alike on either side.
std::string vertexLitDefines(bool shadowed, MapShade shade, bool objects) {
  std::string defines = shadowed ? "#define SHADOWED\n" : "";
  // Compiles in the chrome, glass and gloss branches; without it such surfaces get plain diffuse
  // light.
  if (objects) defines += "#define OBJECTS\n";
  // WINDOWS also makes WALL flat, so a facade triangle carries one lit colour.
  if (shade == MapShade::Facade) defines += "#define WINDOWS\n";
  if (shade == MapShade::Water) defines += "#define RIPPLE\n";
  // Water and Plain are absent, so their light is still interpolated between corners.
  if (shade == MapShade::Asphalt || shade == MapShade::Pavement || shade == MapShade::Grass)
    defines += "#define FLAT_FACES\n";
  // kWallLight must follow the defines, because it tests WINDOWS and FLAT_FACES to decide what
  // WALL means.
  return defines + "precision highp float;\n" + kWallLight;
}
}  // namespace

// Call it with the same three arguments as vertexLitFragment, or the stages disagree: a SHADOWED
// fragment shader reads vShade, which an unshadowed vertex shader never writes, and the link
// fails. For example (true, Pavement, false) gives SHADOWED and FLAT_FACES, so vColor and vShade
// are both flat.
std::string vertexLitVertex(bool shadowed, MapShade shade, bool objects) {
  // kAtmosphere and kMeshInputs come before the body, since GLSL needs skyColor, toneMap and
  // placed declared before main calls them.
  return vertexLitDefines(shadowed, shade, objects) + kAtmosphere + kMeshInputs +
         kVertexLitVertexBody;
}
// kAtmosphere is left out: light and tone curve are finished at the vertices, and this stage calls
// none of its functions.
std::string vertexLitFragment(bool shadowed, MapShade shade, bool objects) {
  return vertexLitDefines(shadowed, shade, objects) + kVertexLitFragmentBody;
}

namespace {
// The sky's band: a grid across the screen from the row uBottom up, on the
// far plane, its rows crowding towards the horizon, where the sky's colour
// changes fastest. A column's cells start at its own bottom row, above the
// buildings that cover it; the cells below have no height. With
// LIT_AT_VERTICES it works out the sky's colour at its corners, and each
// pixel only blends them.
const std::string kSkyGridBody = "const int COLUMNS = " + std::to_string(kSkyColumns) +
                                 ", ROWS = " + std::to_string(kSkyRows) + ";\n" + R"GLSL(
uniform float uBottom;  // the lowest row the sky can show in, on the screen from -1 to 1
uniform float uColumnBottom[COLUMNS];  // each column's, at or above uBottom
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec2 uTanHalf;  // tangents of half the field of view, across and up
const ivec2 kCorners[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(0, 1), ivec2(1, 0), ivec2(1, 1), ivec2(0, 1));
out vec2 vNdc;
#ifdef LIT_AT_VERTICES
out vec3 vSky;
#endif
float rowAt(int row) {
  float rise = float(row) / float(ROWS);
  return mix(uBottom, 1.0, rise * rise);
}
void main() {
  int cell = gl_VertexID / 6;
  ivec2 at = ivec2(cell % COLUMNS, cell / COLUMNS);
  ivec2 c = at + kCorners[gl_VertexID % 6];
  float low = rowAt(at.y), high = rowAt(at.y + 1);
  float y = c.y == at.y ? clamp(uColumnBottom[at.x], low, high) : high;
  vec2 p = vec2(float(c.x) / float(COLUMNS) * 2.0 - 1.0, y);
  vNdc = p;
#ifdef LIT_AT_VERTICES
  vSky = toneMap(skyColor(normalize(uForward + uRight * p.x * uTanHalf.x + uUp * p.y * uTanHalf.y)));
#endif
  gl_Position = vec4(p, 1.0, 1.0);
}
)GLSL";
}  // namespace

// The plain grid, handing on vNdc for kCloudedSkyFragment to work out each pixel's ray. It reads
// no vertex attributes: corners come from gl_VertexID, six to a cell, so a draw needs kSkyColumns
// * kSkyRows * 6 vertices. Rows rise with the square of their number: with uBottom at 0, the
// middle row lies at 0.25. A cell from 0.1 to 0.2 in a column that starts at 0.5 has its lower
// edge clamped to 0.2 and vanishes. Depth comes out as exactly 1, which GL_LESS would reject
// against a buffer cleared to 1.
const std::string kSkyGridVertex = kSkyGridBody;
// The same grid with the sky's colour in vSky, for kSkyLitFragment. Both defines must precede the
// pieces that test them: NO_SUN_DISC is read in kAtmosphere, LIT_AT_VERTICES in the grid.
const std::string kSkyLitVertex =
    std::string("#define LIT_AT_VERTICES\n#define NO_SUN_DISC\nprecision highp float;\n") +
    kAtmosphere + kSkyGridBody;
// vSky arrives tone-mapped, so it is written as it is; a second toneMap would change the colours.
const std::string kSkyLitFragment = R"GLSL(
precision mediump float;
in vec3 vSky;
out vec4 fragColor;
void main() { fragColor = vec4(vSky, 1.0); }
)GLSL";

namespace {
// Rebuilds the view ray from vNdc, then lays clouds over skyColor. Adding 0.1 to dir.y bounds the
// stretch of the cloud layer near the horizon, to about 8.3 times at dir.y = 0.02. The cover's own
// smoothstep also starts at 0.02, so the branch leaves no visible line there. The noise weights
// 0.6, 0.3 and 0.1 sum to 1 and keep d between 0 and 1: clouds begin at 0.5, reach full cover at
// 0.78, and even then let 15 % of the sky through.
constexpr const char* kCloudedSkyBody = R"GLSL(
in vec2 vNdc;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec2 uTanHalf;  // tangents of half the field of view, across and up
uniform float uTime;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(uForward + uRight * vNdc.x * uTanHalf.x + uUp * vNdc.y * uTanHalf.y);
  vec3 color = skyColor(dir);
  if (dir.y > 0.02) {
    // Clouds on a flat layer overhead, thinning towards the horizon.
    vec2 uv = dir.xz / (dir.y + 0.1) * 1.6 + vec2(uTime * 0.004, uTime * 0.002);
    float d = valueNoise(uv) * 0.6 + valueNoise(uv * 2.3) * 0.3 + valueNoise(uv * 5.1) * 0.1;
    float cover = smoothstep(0.5, 0.78, d) * smoothstep(0.02, 0.25, dir.y);
    vec3 cloud = mix(uHorizon * 1.05, vec3(1.0, 0.98, 0.95) * 1.1, smoothstep(0.5, 0.9, d));
    color = mix(color, cloud, cover * 0.85);
  }
  fragColor = vec4(toneMap(color), 1.0);
}
)GLSL";
}  // namespace

// NO_SUN_DISC stays undefined here, so the sun's disc is drawn: at one ray per pixel it no longer
// falls between samples.
const std::string kCloudedSkyFragment =
    std::string("precision highp float;\n") + kAtmosphere + kCloudedSkyBody;

// A software rasteriser (llvmpipe) copies a screen-aligned rectangle of two
// triangles whose pixels do nothing but read a texture at the coordinate the
// vertices hand on, with neither depth nor blending, by a path of its own:
// rows fetched and stretched, several times faster than shading each pixel.
// Any sum on the coordinate in the pixel shader, or one big triangle, sends
// it back to the general path.
const std::string kStretchVertex = R"GLSL(
out vec2 vUv;
const vec2 kCorners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 0), vec2(1, 1), vec2(0, 1));
void main() {
  vUv = kCorners[gl_VertexID];
  gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)GLSL";

// Reads at vUv untouched, as the fast path described above requires. The scene's shaders have
// applied the tone curve already, so colours are copied as they are.
const std::string kStretchFragment = R"GLSL(
precision mediump float;
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = texture(uScene, vUv); }
)GLSL";

// Transforms a position just as kWorldVertex does, through placed, uModel and uViewProj, so that
// an instanced prop's depth lies where the prop is drawn. A change to the placing belongs in
// kPlacement, which both share. Attributes 1 to 3 of the mesh are not read.
const std::string kDepthVertex = std::string(R"GLSL(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
)GLSL") + kPlacement + R"GLSL(
void main() { gl_Position = uViewProj * (uModel * vec4(placed(aPosition), 1.0)); }
)GLSL";

// Has no colour output; the rasteriser still writes the depth without any work here.
const std::string kDepthFragment = R"GLSL(
precision mediump float;
void main() {}
)GLSL";

// Spans the patch in world space from its centre: corner (1, -1) lands at uCentre + uAxisX -
// uAxisZ. vLocal stays in -1 to 1 and is given its proportions by uAspect in the fragment shader.
const std::string kBlobVertex = R"GLSL(
layout(location = 0) in vec2 aCorner;  // -1 .. 1
uniform vec3 uCentre;
uniform vec3 uAxisX;  // half extents along the car's sides and length
uniform vec3 uAxisZ;
uniform mat4 uViewProj;
out vec2 vLocal;
void main() {
  vLocal = aCorner;
  gl_Position = uViewProj * vec4(uCentre + uAxisX * aCorner.x + uAxisZ * aCorner.y, 1.0);
}
)GLSL";

// Fades a rounded patch out from a core line. For half sizes 1 by 2, uAspect is (1, 2): the centre
// gives d = 0 and full strength, the middle of either side gives d = 1 and nothing, and a corner
// gives 1.41, also nothing. The patch has therefore faded out before its quad ends, and no
// straight edge shows. This relies on the smaller part of uAspect being 1. As the colour is black,
// straight and premultiplied blending darken the ground alike.
const std::string kBlobFragment = R"GLSL(
precision mediump float;
in vec2 vLocal;
uniform vec2 uAspect;  // the patch's half size over its smaller half size
uniform float uStrength;
out vec4 fragColor;
void main() {
  vec2 p = abs(vLocal) * uAspect;
  vec2 q = p - (uAspect - vec2(1.0));
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);  // rounded-box distance, 0 at the edge
  float a = (1.0 - smoothstep(0.15, 1.0, d)) * uStrength;
  fragColor = vec4(0.0, 0.0, 0.0, a);
}
)GLSL";

// Takes pixels with y downwards and flips them for GL: on an 800 by 600 screen (0, 0) becomes (-1,
// 1) and (800, 600) becomes (1, -1). aShape should be the same at every corner of a quad, since it
// is interpolated like the rest and uneven values would bend the outline.
const std::string kUiVertex = R"GLSL(
layout(location = 0) in vec2 aPixel;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;     // pixels from the quad's centre
layout(location = 4) in vec3 aShape;     // half width, half height, corner radius
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec3 vShape;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  gl_Position = vec4(aPixel.x / uScreen.x * 2.0 - 1.0, 1.0 - aPixel.y / uScreen.y * 2.0, 0.0, 1.0);
}
)GLSL";

// A plain fill that ignores texture and shape, so its edges are not smoothed. The output is
// premultiplied: white at alpha 0.5 leaves as 0.5 in all four channels, which calls for blending
// with GL_ONE and GL_ONE_MINUS_SRC_ALPHA.
const std::string kUiFlatFragment = R"GLSL(
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb * vColor.a, vColor.a); }
)GLSL";

// Cuts a rounded rectangle out of the quad by its signed distance d in pixels. For half sizes 50
// by 20 and radius 8, the point (50, 0) gives q = (8, -12), d = 0 and coverage 0.5; one pixel
// inside it is 1, one pixel outside 0. The quad must reach half a pixel past the shape for the
// outer half of that ramp to show. The radius is capped by the smaller half size, so 30 becomes 20
// here and the ends turn into half circles. Coverage scales all four channels because they are
// premultiplied.
const std::string kUiFragment = R"GLSL(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec3 vShape;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  float r = min(vShape.z, min(vShape.x, vShape.y));
  vec2 q = abs(vLocal) - vShape.xy + vec2(r);
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
  float coverage = clamp(0.5 - d, 0.0, 1.0);
  // Textures are premultiplied; the tint joins them so.
  fragColor = texture(uTexture, vUv) * vec4(vColor.rgb * vColor.a, vColor.a) * coverage;
}
)GLSL";

}  // namespace sp::runtime::shaders
