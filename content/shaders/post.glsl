// The finished scene on its way to the screen: edges, blurs, grading and grain in one pass.

varying vec2 uv;

#ifdef VERTEX

void main() {
  gl_Position = vec4(ScreenCorner(gl_VertexID), 0.0, 1.0);
  uv = gl_Position.xy * 0.5 + 0.5;
}

#else

uniform sampler2D picture;
uniform sampler2D sceneDepth;
uniform sampler2D lookUp;
uniform vec2 focus;  // distance, strength
uniform mat4 clipToLastClip;
uniform float shutter;
uniform float contribution;
uniform vec2 grain;  // intensity, size

vec4 Scene(vec2 at) { return textureLod(picture, at, 0.0); }
float Depth(vec2 at) { return textureLod(sceneDepth, at, 0.0).r; }
float Luma(vec4 color) { return dot(color.rgb, vec3(0.3, 0.59, 0.11)); }

// Blurs along an edge, and not across it.
vec4 Smoothed() {
  vec4 a = Scene(uv + pixelSize * vec2(-0.5, -0.5)), b = Scene(uv + pixelSize * vec2(0.5, -0.5));
  vec4 c = Scene(uv + pixelSize * vec2(-0.5, 0.5)), d = Scene(uv + pixelSize * vec2(0.5, 0.5));
  vec2 along = vec2(Luma(c + d - a - b), Luma(a + c - b - d));
  along = clamp(along / (min(abs(along.x), abs(along.y)) + 0.06), -2.0, 2.0) * pixelSize * 0.5;
  return 0.5 * (Scene(uv + along) + Scene(uv - along));
}

// The radius of a point's blur, as a share of the screen's height.
float Confusion(vec2 at) {
  float miss = abs(1.0 - focus.x / SightDistance(Depth(at)));
  return clamp(miss * 1.3 - 0.3, 0.0, 1.0) * 0.007 * focus.y;
}

vec2 Smear() {
  float depth = Depth(uv);
  vec4 last = clipToLastClip * vec4(vec3(uv, depth) * 2.0 - 1.0, 1.0);
  vec2 travel = (uv - (last.xy / max(last.w, 1e-6) * 0.5 + 0.5)) * shutter;
  // What is near and in the middle is what the camera follows: it moves along, and stays sharp.
  float isScenery = max(smoothstep(12.0, 20.0, SightDistance(depth)), smoothstep(0.15, 0.4, distance(uv, vec2(0.5))));
  return travel * min(1.0, 0.04 / (length(travel) + 1e-6)) * isScenery;
}

vec4 Blurred() {
  const float GOLDEN_ANGLE = 2.39996;
#ifdef DEPTH_OF_FIELD
  const int TAPS = 20;
  float radius = Confusion(uv);
#else
  const int TAPS = 6;
#endif
  vec2 smear = vec2(0.0);
#ifdef MOTION_BLUR
  smear = Smear();
#endif
  vec4 sum = Scene(uv);
  float weights = 1.0;
  for (int i = 0; i < TAPS; ++i) {
    float share = (float(i) + 0.5) / float(TAPS);
    vec2 at = uv + smear * (share - 0.5);
    float weight = 1.0;
#ifdef DEPTH_OF_FIELD
    float angle = float(i) * GOLDEN_ANGLE;
    at += vec2(cos(angle) * pixelSize.x / pixelSize.y, sin(angle)) * sqrt(share) * radius;
    // What is sharp does not bleed into the blur around it.
    weight = min((Confusion(at) + 1e-5) / (radius + 1e-5), 1.0);
#endif
    sum += Scene(at) * weight;
    weights += weight;
  }
  return sum / weights;
}

vec3 Graded(vec3 color) {
  float steps = float(textureSize(lookUp, 0).y);
  vec3 place = clamp(color, 0.0, 1.0) * (steps - 1.0);
  float square = min(floor(place.b), steps - 2.0);
  vec2 at = vec2((place.r + 0.5) / steps + square, place.g + 0.5) / steps;
  return mix(textureLod(lookUp, at, 0.0).rgb, textureLod(lookUp, at + vec2(1.0 / steps, 0.0), 0.0).rgb,
             place.b - square);
}

void main() {
#if defined(DEPTH_OF_FIELD) || defined(MOTION_BLUR)
  result = Blurred();
#elif defined(SMOOTH_EDGES)
  result = Smoothed();
#else
  result = Scene(uv);
#endif
#ifdef GRADING
  result.rgb = mix(result.rgb, Graded(result.rgb), contribution);
#endif
#ifdef GRAIN
  ivec2 speck = ivec2(gl_FragCoord.xy / grain.y + fract(time * vec2(7.31, 11.17)) * 256.0);
  result.rgb += (texelFetch(noise, speck & 255, 0).a - 0.5) * grain.x * 0.4;
#endif
}

#endif
