import { describe, expect, it } from "vitest";
import { detectMediaSupport } from "./media";

const recorderFor = (types: string[]) => ({ isTypeSupported: (type: string) => types.includes(type) });

describe("detectMediaSupport", () => {
  it.each([
    {
      name: "the desktop host's engine: camera, no WebRTC, MP4-only recording",
      scope: {
        navigator: { mediaDevices: { getUserMedia: () => {}, getDisplayMedia: () => {} } },
        MediaRecorder: recorderFor(["video/mp4"]),
      },
      expected: { userMedia: true, displayMedia: true, peerConnection: false, recordingTypes: ["video/mp4"] },
    },
    {
      name: "a browser with everything, WebM preferred",
      scope: {
        navigator: { mediaDevices: { getUserMedia: () => {}, getDisplayMedia: () => {} } },
        RTCPeerConnection: function RTCPeerConnection() {},
        MediaRecorder: recorderFor(["video/webm", "video/webm;codecs=vp8,opus", "video/mp4"]),
      },
      expected: {
        userMedia: true, displayMedia: true, peerConnection: true,
        recordingTypes: ["video/webm;codecs=vp8,opus", "video/webm", "video/mp4"],
      },
    },
    {
      name: "an insecure page: no mediaDevices, no recorder",
      scope: { navigator: {} },
      expected: { userMedia: false, displayMedia: false, peerConnection: false, recordingTypes: [] },
    },
    {
      name: "a recorder whose check throws counts as none",
      scope: { MediaRecorder: { isTypeSupported: () => { throw new Error("no"); } } },
      expected: { userMedia: false, displayMedia: false, peerConnection: false, recordingTypes: [] },
    },
  ])("$name", ({ scope, expected }) => {
    expect(detectMediaSupport(scope)).toEqual(expected);
  });
});
