// A gradient with a sun, drifting clouds and stars, behind everything else.

varying vec3 ray;

#ifdef VERTEX

uniform float rotation;  // radians

varying vec3 turnedRay;

void main() {
  gl_Position = vec4(ScreenCorner(gl_VertexID), 1.0, 1.0);
  ray = (clipToDirection * vec4(gl_Position.xy, -1.0, 1.0)).xyz;
  turnedRay = ray;
  turnedRay.xz = mat2(cos(rotation), sin(rotation), -sin(rotation), cos(rotation)) * ray.xz;
}

#else

uniform vec4 color;
uniform vec4 secondColor;
uniform vec4 cloudColor;
uniform vec2 cover;  // clouds, stars

varying vec3 turnedRay;

float Stars(vec3 direction) {
  vec2 at = direction.xz / (abs(direction.y) + 1.0) * 70.0;
  vec4 chance = texelFetch(noise, ivec2(floor(at)) & 255, 0);
  vec2 center = 0.25 + 0.5 * fract(chance.rb * 37.0);
  float twinkle = 0.75 + 0.25 * sin(time * 2.0 + chance.g * 90.0);
  return step(0.88, chance.a) * (1.0 - smoothstep(0.03, 0.13, distance(fract(at), center))) * twinkle;
}

float CloudDensity(vec2 at) {
  vec4 hills = textureLod(noise, at, 0.0);
  return hills.r * 0.76 + hills.g * 0.24 - mix(0.76, 0.33, cover.x);
}

void main() {
  float scale = inversesqrt(dot(ray, ray));
  vec3 direction = turnedRay * scale;
  float height = max(direction.y, 0.0);
  float low = (1.0 - height) * (1.0 - height);
  vec3 sky = mix(color.rgb, secondColor.rgb, low * low);

  float facing = max(dot(ray, toSun.xyz) * scale - 0.9, 0.0) * 10.0;
  sky += sunColor.rgb * (0.25 * facing * facing * facing + smoothstep(0.984, 0.99, facing));
#ifdef STARS
  sky += Stars(direction) * cover.y * (1.0 - low * low);
#endif

  // On a dome, so that they keep some height near the horizon. Where there is more cloud a little
  // higher up, this is an underside.
  vec2 dome = direction.xz / (height + 0.42) * 0.27;
  vec2 drift = time * vec2(0.0012, 0.0005);
  float density = CloudDensity(dome + drift);
  float underside = smoothstep(0.01, 0.13, CloudDensity(dome * 0.96 + drift));
  vec3 cloud = cloudColor.rgb * mix(vec3(1.0), 0.5 + 0.49 * secondColor.rgb, underside);
  float opacity = smoothstep(0.0, 0.022, density) * smoothstep(0.02, 0.16, height);
  sky = mix(sky, cloud, opacity * cloudColor.a * step(0.001, cover.x));

  result = vec4(mix(sky, fogColor.rgb, max(1.0 - height * 12.0, 0.0) * fogColor.a), 1.0);
}

#endif
