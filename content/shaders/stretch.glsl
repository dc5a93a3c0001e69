// The scene, drawn smaller than the window, filtered over an area of it.

varying vec2 uv;

#ifdef VERTEX

const vec2 CORNERS[6] = vec2[6](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(-1.0, 1.0),
                                vec2(-1.0, 1.0), vec2(1.0, -1.0), vec2(1.0, 1.0));

uniform vec4 area;  // its lower left and upper right corners, in clip space

void main() {
  gl_Position = vec4(mix(area.xy, area.zw, CORNERS[gl_VertexID] * 0.5 + 0.5), 0.0, 1.0);
  uv = gl_Position.xy * 0.5 + 0.5;
}

#else

uniform sampler2D picture;

void main() { result = texture(picture, uv); }

#endif
