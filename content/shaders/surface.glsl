// Every mesh and every handed-in triangle. One of the SHADER_ names says how it is coloured.

varying vec3 world;
varying vec3 worldNormal;
varying vec2 uv;
varying vec4 tint;
varying vec3 nearShadowPlace;
varying vec3 farShadowPlace;
varying vec2 clipPlace;
#ifdef SHADER_INTERFACE
varying vec3 shape;
#endif

uniform vec4 color;
uniform vec4 textureFrame;  // scale, offset

#ifdef VERTEX

layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 vertexUv;
layout(location = 3) in vec4 vertexColor;
layout(location = 4) in mat3x4 toWorld;  // the rows of the copy's matrix
layout(location = 7) in vec4 copyTint;
layout(location = 8) in vec3 blendPosition;
layout(location = 9) in vec3 blendNormal;

uniform vec4 motion;        // offset, wind, wind time, blend weight
uniform mat4 worldToClipSpace;

// Looking a shadow up a little off the surface keeps the surface from shading itself.
vec3 ShadowPlace(int map) {
  return (worldToShadow[map] * vec4(world + worldNormal * (1.8 * shadowTexel[map]), 1.0)).xyz;
}

void main() {
  vec3 local = position;
  vec3 localNormal = normal;
#ifdef BLEND_SHAPE
  local += blendPosition * motion.w;
  localNormal += blendNormal * motion.w;
#endif
  world = vec4(local, 1.0) * toWorld;
  vec3 squaredScale = (toWorld[0] * toWorld[0] + toWorld[1] * toWorld[1] + toWorld[2] * toWorld[2]).xyz;
  vec3 turned = vec4(localNormal / (squaredScale + 1e-12), 0.0) * toWorld;
  worldNormal = turned * inversesqrt(dot(turned, turned) + 1e-20);
  world += worldNormal * motion.x;
#ifdef WIND
  float phase = time * 1.7 + motion.z + dot(world, vec3(0.35, 0.2, 0.3));
  world += vec3(sin(phase), 0.5 * sin(phase * 1.3), 0.6 * cos(phase * 0.8)) * motion.y * length(local);
#endif

  uv = vertexUv * textureFrame.xy + textureFrame.zw;
  tint = vertexColor * copyTint * color;
  nearShadowPlace = ShadowPlace(0);
  farShadowPlace = ShadowPlace(1);
  clipPlace = (worldToClipSpace * vec4(world, 1.0)).xy;

#ifdef SHADER_INTERFACE
  shape = normal;
#endif
#ifdef SHADER_SILHOUETTE
  // Nearer than the body that it stands for, so that the body itself does not bring it out.
  world += normalize(eye.xyz - world) * 0.9;
#endif
  gl_Position = worldToClip * vec4(world, 1.0);
}

#else

uniform sampler2D picture;
uniform sampler2D sceneDepth;
uniform sampler2D stillDepth;  // of the scenery alone
uniform vec4 secondColor;
uniform vec4 emission;  // a: 1 when fog applies
uniform vec4 finish;    // rim, gloss, 1 / pattern size, pattern strength
uniform vec4 clipRect;

vec4 Albedo() {
#ifdef TEXTURED
  return tint * texture(picture, uv);
#else
  return tint;
#endif
}

#if defined(SHADER_LIT)

vec4 Shade(vec3 normal, vec3 toEye) {
  vec4 albedo = Albedo();
#ifdef PATTERNED
  albedo.rgb *= 1.0 + Grain(world * finish.z, normal) * finish.w * vec3(0.1, 0.085, 0.08);
#endif
  float sun = SunSteps(normal) * Sunshine(nearShadowPlace, farShadowPlace);
  vec3 light = LightAt(world, normal, sun);

  // Floors are left out, or the whole distance would be rim.
  float rim = smoothstep(0.55, 0.95, 1.0 - dot(normal, toEye)) * (1.0 - normal.y * normal.y * normal.y * normal.y);
  vec3 shaded = (albedo.rgb + (albedo.rgb + 0.6) * (0.17 * rim * finish.x)) * light;
#ifdef GLOSSY
  float glint = smoothstep(0.95, 0.985, dot(normal, normalize(toEye + toSun.xyz)));
  shaded += SunColor() * (glint * sun * finish.y * 0.6);
#endif
  return vec4(shaded, albedo.a);
}

#elif defined(SHADER_WATER)

float BedDepth(sampler2D depths) {
  vec2 at = gl_FragCoord.xy * pixelSize;
  float depth = textureLod(depths, at, 0.0).r;
#ifdef MULTISAMPLED
  // Along an edge, the one sample that was kept may belong to the thing in front.
  if (depth < gl_FragCoord.z) {
    for (int i = 0; i < 4; ++i) {
      depth = max(depth, textureLod(depths, at + (vec2(i % 2, i / 2) * 2.0 - 1.0) * pixelSize, 0.0).r);
    }
  }
#endif
  return depth;
}

// How far a look goes through the water before it meets something, from this pixel of the surface.
float Thickness(sampler2D depths, vec3 toEye) {
  return max(SightDistance(BedDepth(depths)) - 1.0 / gl_FragCoord.w, 0.0) / -dot(toEye, forward.xyz);
}

vec4 Shade(vec3 normal, vec3 toEye) {
  // Still water drifts; a fall runs down.
  bool isLevel = abs(normal.y) > 0.5;
  vec2 at = isLevel ? world.xz : vec2((world.x + world.z) * 2.0, world.y * 0.5 + time * 3.0);
  at = at * finish.z * 0.035 + textureFrame.zw;
  vec4 swell = texture(noise, at + time * vec2(0.006, 0.004));
  vec4 chop = texture(noise, at.yx * 1.3 - time * vec2(0.007, 0.003) + swell.r * 0.04);

  // Whatever swims or floats is seen through the water, but only the scenery makes a shore.
  float upright = max(dot(toEye, normal), 0.08);
  float thickness = Thickness(sceneDepth, toEye);
  float depth = thickness * upright;
  float shoreDepth = Thickness(stillDepth, toEye) * upright;

  float deep = 1.0 - 1.0 / (1.0 + 0.2 * depth + 0.02 * thickness);
  vec4 water = vec4(mix(tint.rgb, secondColor.rgb, deep), min(0.55 + 0.7 * deep, 1.0) * tint.a);
  float grazing = 1.0 - abs(dot(toEye, normal));
  water.rgb = mix(water.rgb, fogColor.rgb, 0.3 * grazing * grazing * grazing * grazing);

  float waves = swell.g + chop.g;
  water.rgb += (waves - 1.0) * 0.07;
  float crests = smoothstep(0.93, 0.975, 1.0 - abs(swell.g - chop.g)) * smoothstep(1.0, 1.25, waves) * 0.4;
  float shore = shoreDepth + (chop.b - 0.5) * 0.14;
  float edge = 1.0 - smoothstep(0.2, 0.25, shore + 0.05 * sin(time * 1.4));
  float lapping = smoothstep(0.75, 0.85, sin(shore * 11.0 + time * 1.6)) * max(1.0 - shore, 0.0);
  water = mix(water, vec4(1.0), max(max(edge * 0.92, lapping * 0.8), crests));

  float sun = Sunshine(nearShadowPlace, farShadowPlace);
  return vec4(water.rgb * LightAt(world, vec3(0.0, 1.0, 0.0), 0.35 + 0.55 * sun), water.a);
}

#elif defined(SHADER_GLOW)

vec4 Shade(vec3 normal, vec3 toEye) {
  float rim = 1.0 - abs(dot(normal, toEye));
  return Albedo() * vec4(1.0, 1.0, 1.0, min((0.15 + rim * rim * 1.3) * finish.x, 1.0));
}

#elif defined(SHADER_SILHOUETTE)

vec4 Shade(vec3 normal, vec3 toEye) {
  return tint * vec4(1.0, 1.0, 1.0, 0.9 - 0.45 * dot(normal, toEye));
}

#elif defined(SHADER_BLUR) && defined(TEXTURED)

vec4 Shade(vec3 normal, vec3 toEye) {
  vec2 texel = 1.0 / vec2(textureSize(picture, 0));
  vec4 sum = vec4(0.0);
  for (int i = 0; i < 9; ++i) sum += texture(picture, uv + vec2(i % 3 - 1, i / 3 - 1) * texel * 1.3);
  return tint * sum / 9.0;
}

#elif defined(SHADER_INTERFACE)

// With a z of -1, `shape` asks for a glyph, grown by x. Otherwise x and y lead from the centre of
// the nearest round corner and z is the width of a ring, all in radii; zero is no shape at all.
// Below -1.5 it is no shape but a colour added to a picture's own: x, y and the rest of z below -2,
// or below -4 for a picture whose colours are multiplied by its alpha, and the colour with them;
// below -12 for such a picture shown texel for pixel, whose texels are taken as they are.
vec4 Shade(vec3 normal, vec3 toEye) {
#ifdef TEXTURED
  if (shape.z < -7.5) {
    vec4 texel = texelFetch(picture, ivec2(uv * vec2(textureSize(picture, 0))), 0);
    vec3 added = vec3(shape.xy, -12.0 - shape.z);
    return tint * texel + vec4(added * texel.a * tint.a, 0.0);
  }
  vec4 texel = texture(picture, uv);
#else
  vec4 texel = vec4(1.0);  // plain colour, never a glyph
  // Below -15, a glow: x and y lead from its middle in radii, and the uv is where the fade bends,
  // as a share of the radius, and how strong it is there.
  if (shape.z < -15.0) {
    float away = length(shape.xy);
    float fade = away < uv.x ? mix(1.0, uv.y, away / uv.x)
                             : mix(uv.y, 0.0, (away - uv.x) / (1.0 - uv.x));
    return tint * vec4(1.0, 1.0, 1.0, clamp(fade, 0.0, 1.0));
  }
#endif
  // Without a shape the quad shows whole, as the measures below would find; the test is the same
  // over a whole quad, and spares a software rasteriser most of a picture's work.
  if (shape == vec3(0.0)) return tint * texel;
  if (shape.z < -1.5) {
    bool isPremultiplied = shape.z < -3.5;
    vec3 added = vec3(shape.xy, (isPremultiplied ? -4.0 : -2.0) - shape.z);
    return tint * texel + vec4(added * (isPremultiplied ? texel.a * tint.a : 1.0), 0.0);
  }
  bool isGlyph = shape.z < -0.5;
  float inside = isGlyph ? texel.a - 0.5 + shape.x
                         : 1.0 - length(max(shape.xy, 0.0)) - min(max(shape.x, shape.y), 0.0);
  float pixel = length(vec2(dFdx(inside), dFdy(inside))) + 1e-4;
  float cover = clamp(inside / pixel + 0.5, 0.0, 1.0);
  if (shape.z > 0.0) cover *= clamp((shape.z - inside) / pixel + 0.5, 0.0, 1.0);
  return tint * (isGlyph ? vec4(1.0, 1.0, 1.0, cover) : vec4(texel.rgb, texel.a * cover));
}

#elif defined(SHADER_OUTLINE)

vec4 Shade(vec3 normal, vec3 toEye) { return color; }

#else

vec4 Shade(vec3 normal, vec3 toEye) { return Albedo(); }

#endif

#ifdef FADES_NEAR_EYE
// Within these many units of the eye a surface is left out in a growing share of scattered pixels.
const float NEAR_GONE = 1.0, NEAR_WHOLE = 2.5;

bool IsThinnedOut() {
  if (eye.w <= 0.0) return false;
  float kept = clamp((length(eye.xyz - world) - NEAR_GONE) / (NEAR_WHOLE - NEAR_GONE), 0.0, 1.0);
  float threshold = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
  return kept <= threshold;
}
#endif

void main() {
#ifdef FADES_NEAR_EYE
  if (IsThinnedOut()) discard;
#endif
#ifdef DEPTH_ONLY
#ifdef CUTOUT
  if (Albedo().a < 0.5) discard;
#endif
#elif defined(SHADER_INTERFACE)
  // The interface is never lit or fogged.
  result = Shade(vec3(0.0), vec3(0.0));
#ifdef CLIPPED
  if (any(lessThan(clipPlace, clipRect.xy)) || any(greaterThan(clipPlace, clipRect.zw))) discard;
#endif
#else
  vec3 normal = normalize(worldNormal);
#ifdef TWO_SIDED
  if (!gl_FrontFacing) normal = -normal;
#endif
  vec3 offset = eye.xyz - world;
  float range = length(offset);
  result = Shade(normal, eye.w > 0.0 ? offset / range : -forward.xyz);
  result.rgb += emission.rgb;

  float clearness = mix(1.0, Clearness(range), emission.a);
#ifdef FADES_IN_FOG
  result.a *= clearness;
#else
  result.rgb = mix(fogColor.rgb, result.rgb, clearness);
#endif
#ifdef PREMULTIPLIED
  result.rgb *= result.a;
#endif

#ifdef CUTOUT
  if (result.a < 0.5) discard;
#endif
#ifdef SOLID
  result.a = 1.0;
#endif
#ifdef CLIPPED
  if (any(lessThan(clipPlace, clipRect.xy)) || any(greaterThan(clipPlace, clipRect.zw))) discard;
#endif
#endif
}

#endif
