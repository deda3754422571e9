// Sounds of the meeting rooms; the shell itself plays none.
export type SoundName = "admission" | "chat" | "hand" | "screenshare" | "recording";

/** Plays "/sfx/{name}.mp3" at the volume (0 to 1); a browser that refuses to play (no user gesture yet) is ignored. */
export function playSound(name: SoundName, volume = 1): void {
  if (typeof Audio === "undefined") return;
  try {
    const audio = new Audio(`/sfx/${name}.mp3`);
    audio.volume = Math.min(1, Math.max(0, volume));
    void audio.play().catch(() => undefined);
  } catch {
    // No audio output: silence is the right fallback.
  }
}
