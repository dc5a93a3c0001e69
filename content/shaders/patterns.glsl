// The grain of surfaces, laid out in the world. Each gives a shade between about -1 and 1.

// A square wave from -1 to 1 that fades out once a pixel spans too much of it.
float Bands(float x, float pixel) {
  float triangle = abs(fract(x * 0.5) * 2.0 - 1.0) - 0.5;
  return clamp(triangle / (pixel + 0.015), -1.0, 1.0) * max(1.0 - pixel, 0.0);
}

// 1 on the lines at whole numbers.
float Seams(float x, float width, float pixel) {
  float gap = 0.5 - abs(fract(x) - 0.5);
  return clamp((width - gap) / (pixel + 0.01) + 0.5, 0.0, 1.0) * max(1.0 - 2.5 * pixel, 0.0);
}

float Scatter(vec2 cell) { return fract(dot(cell, vec2(0.7549, 0.5698)) + cell.x * cell.y * 0.31); }

float Grain(vec3 place, vec3 normal) {
  bool isFloor = abs(normal.y) > 0.6;
  vec2 at = isFloor ? place.xz : vec2(abs(normal.x) > abs(normal.z) ? place.z : place.x, place.y);
  vec3 span = fwidth(place);
  float pixel = max(span.x, max(span.y, span.z));

#if defined(PATTERN_GROUND)
  vec4 hills = texture(noise, (isFloor ? place.xz : place.xz + place.y * 0.3) * 0.04);
  float patches = clamp((hills.r - 0.5) * 30.0, -1.0, 1.0);
  float flecks = clamp((hills.b - 0.7) * 25.0, 0.0, 1.0);
  float diamonds = Bands((at.x + at.y) * 0.7, pixel) * Bands((at.x - at.y) * 0.7, pixel);
  float strata = Bands(place.y * 2.2 + hills.r * 2.5, span.y * 2.2);
  return isFloor ? 0.42 * patches + 0.26 * diamonds + 0.4 * flecks : 0.6 * strata + hills.g - 0.5;
#elif defined(PATTERN_CHECKS)
  return 0.7 * Bands(at.x + 0.5, pixel) * Bands(at.y + 0.5, pixel);
#elif defined(PATTERN_RIPPLES)
  vec4 hills = texture(noise, at * 0.03);
  return 0.35 * Bands(at.y * 2.4 + at.x * 0.8 + hills.r * 9.0, pixel * 3.0 + 0.1) + hills.g - 0.5;
#else
#ifdef PATTERN_BRICKS
  const vec2 PIECES = vec2(1.0, 2.0);
#else
  const vec2 PIECES = vec2(0.2, 1.0);
#endif
  // Off the whole numbers, where faces tend to lie.
  at = at * PIECES + 0.013;
  at.x += floor(at.y) * 0.5;
  float seam = max(Seams(at.x, 0.03 * PIECES.x, pixel * PIECES.x),
                   Seams(at.y, 0.03 * PIECES.y, pixel * PIECES.y));
  return (Scatter(floor(at)) - 0.4) * 1.2 * max(1.0 - pixel, 0.0) - 2.0 * seam;
#endif
}
