// Stands before every other shader. Each file holds both stages, told apart by VERTEX, and the
// features that a program was asked for are defined, so that none costs a branch.
precision highp float;
precision highp sampler2D;
precision highp sampler2DShadow;

#ifdef VERTEX
#define varying out
#else
#define varying in
out vec4 result;
#endif

const int MAX_LAMPS = 8;

// Mirrors ViewUniforms.
layout(std140) uniform View {
  mat4 worldToClip;
  mat4 clipToDirection;
  mat4 worldToShadow[2];  // near, far
  vec4 shadowTexel;       // near and far, in world units and then in texture coordinates
  vec4 eye;               // w: 1 with perspective, 0 without
  vec4 forward;
  vec4 toSun;
  vec4 sunColor;
  vec4 ambientSky;
  vec4 ambientEquator;
  vec4 ambientGround;
  vec4 fogColor;  // a: 1 when there is fog
  vec4 lampPlace[MAX_LAMPS];  // w: 1 / range²
  vec4 lampColor[MAX_LAMPS];
  vec2 pixelSize;
  vec2 clipRange;
  float fogStart;
  float fogRate;
  float time;
  int lampCount;
};

// Tiles. r: broad hills, g: puffs, b: fine hills, a: a random number for each texel.
uniform sampler2D noise;

// From a value of the depth buffer to a distance along the line of sight.
float SightDistance(float depth) {
  return clipRange.x * clipRange.y / mix(clipRange.y, clipRange.x, depth);
}

// One triangle that covers the screen.
vec2 ScreenCorner(int index) { return vec2(index == 1 ? 3.0 : -1.0, index == 2 ? 3.0 : -1.0); }
