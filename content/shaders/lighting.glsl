// The light that reaches a surface. Colours are multiplied as they are authored, so that a surface
// in the full sun shows its palette colour.

uniform sampler2DShadow nearShadows;
uniform sampler2DShadow farShadows;

#ifdef LIGHT_PROBES
// The shares of the sky's light and of the sun's that the place lets through, from its probes.
uniform vec4 probeAmbient;
uniform vec4 probeSunlight;
#endif

vec3 SunColor() {
#ifdef LIGHT_PROBES
  return sunColor.rgb * probeSunlight.rgb;
#else
  return sunColor.rgb;
#endif
}

float NearShadow(vec3 place) {
#ifdef SOFT_SHADOWS
  vec3 a = vec3(1.1, 0.4, 0.0) * shadowTexel.z;
  vec3 b = vec3(-a.y, a.x, 0.0);
  return 0.25 * (texture(nearShadows, place + a) + texture(nearShadows, place - a) +
                 texture(nearShadows, place + b) + texture(nearShadows, place - b));
#else
  return texture(nearShadows, place);
#endif
}

// 0 in the middle of a shadow map, 1 at its edge.
float Outskirts(vec3 place) {
  vec2 offset = place.xy * 2.0 - 1.0;
  return clamp(dot(offset, offset) * 4.0 - 3.0, 0.0, 1.0);
}

// 1 where nothing stands before the sun.
float Sunshine(vec3 nearPlace, vec3 farPlace) {
  float far = 1.0;
#ifdef FAR_SHADOWS
  far = max(texture(farShadows, farPlace), Outskirts(farPlace));
#endif
#ifdef SHADOWS
  return mix(NearShadow(nearPlace), far, Outskirts(nearPlace));
#else
  return far;
#endif
}

vec3 Lamplight(vec3 position, vec3 normal) {
  vec3 sum = vec3(0.0);
#ifdef LAMPS
  for (int i = 0; i < lampCount; ++i) {
    vec3 toLamp = lampPlace[i].xyz - position;
    float square = dot(toLamp, toLamp) + 1e-4;
    float reach = max(1.0 - square * lampPlace[i].w, 0.0);
    float facing = clamp(dot(normal, toLamp) * inversesqrt(square) * 0.8 + 0.4, 0.0, 1.0);
    sum += lampColor[i].rgb * (reach * reach * facing);
  }
#endif
  return sum;
}

// Two soft steps: out of the shade, and into the full sun.
float SunSteps(vec3 normal) {
  float facing = dot(normal, toSun.xyz);
  return 0.66 * smoothstep(0.02, 0.2, facing) + 0.34 * smoothstep(0.35, 0.85, facing);
}

vec3 LightAt(vec3 position, vec3 normal, float sun) {
  vec3 ambient = ambientEquator.rgb + (ambientSky.rgb - ambientEquator.rgb) * max(normal.y, 0.0) +
                 (ambientEquator.rgb - ambientGround.rgb) * min(normal.y, 0.0);
#ifdef LIGHT_PROBES
  ambient *= probeAmbient.rgb;
#endif
  vec3 daylight = mix(ambient, max(ambient, SunColor() * 1.07), sun);
  return daylight + Lamplight(position, normal) * max(1.2 - daylight, 0.0);
}

// How much of a thing at this distance is left to see.
float Clearness(float range) {
  float left = 1.0 - clamp((range - fogStart) * fogRate, 0.0, 1.0) * fogColor.a;
  return left * (0.5 + 0.5 * left);
}
