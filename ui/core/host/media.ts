// What the page's engine can do with media, found by plain feature
// detection, so meeting rooms and recording can pick their path without
// asking the host. Inside the desktop host (WebKitGTK 2.50 on Debian):
// camera and microphone work, RTCPeerConnection does not exist, MediaRecorder
// writes only "video/mp4", and screen capture needs a user gesture.

export interface MediaSupport {
  /** navigator.mediaDevices.getUserMedia exists (camera and microphone). */
  readonly userMedia: boolean;
  /** navigator.mediaDevices.getDisplayMedia exists (call it from a click). */
  readonly displayMedia: boolean;
  /** RTCPeerConnection exists (WebRTC calls). */
  readonly peerConnection: boolean;
  /** The container types MediaRecorder accepts, best first; empty without it. */
  readonly recordingTypes: readonly string[];
}

/** Candidate recording types, in order of preference. */
export const RECORDING_TYPES = [
  "video/webm;codecs=vp9,opus",
  "video/webm;codecs=vp8,opus",
  "video/webm",
  "video/mp4;codecs=avc1,mp4a",
  "video/mp4",
] as const;

interface MediaScope {
  navigator?: { mediaDevices?: { getUserMedia?: unknown; getDisplayMedia?: unknown } };
  RTCPeerConnection?: unknown;
  MediaRecorder?: { isTypeSupported?: (type: string) => boolean };
}

/** Detects the engine's media features in `scope` (the page's window by default). */
export function detectMediaSupport(scope: MediaScope = globalThis as MediaScope): MediaSupport {
  const devices = scope.navigator?.mediaDevices;
  const recorder = scope.MediaRecorder;
  const supports = (type: string): boolean => {
    try {
      return typeof recorder?.isTypeSupported === "function" && recorder.isTypeSupported(type);
    } catch {
      return false;
    }
  };
  return {
    userMedia: typeof devices?.getUserMedia === "function",
    displayMedia: typeof devices?.getDisplayMedia === "function",
    peerConnection: typeof scope.RTCPeerConnection === "function",
    recordingTypes: recorder ? RECORDING_TYPES.filter(supports) : [],
  };
}
