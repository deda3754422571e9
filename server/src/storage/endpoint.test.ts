import { describe, expect, it } from "vitest";
import { ownBucketEndpointProblem } from "./endpoint.ts";

describe("which addresses a workspace's own bucket may have", () => {
  it.each([
    ["https://s3.sa-east-1.amazonaws.com", undefined],
    ["https://abc123.r2.cloudflarestorage.com", undefined],
    ["https://8.8.8.8", undefined],
    ["http://s3.amazonaws.com", "O endereço do bucket deve usar https://."],
    ["https://user:pw@s3.amazonaws.com", "O endereço do bucket não pode conter usuário ou senha."],
    ["https://169.254.169.254", "internal"],
    ["https://127.0.0.1:9000", "internal"],
    ["https://10.1.2.3", "internal"],
    ["https://172.20.0.5", "internal"],
    ["https://192.168.0.10", "internal"],
    ["https://100.64.1.1", "internal"],
    ["https://localhost:9000", "internal"],
    ["https://minio.internal", "internal"],
    ["https://[::1]:9000", "internal"],
    ["https://[fd00::1]", "internal"],
    ["https://[::ffff:10.0.0.1]", "internal"],
  ])("%s on a public server", (endpoint, problem) => {
    const answer = ownBucketEndpointProblem(endpoint, false);
    if (problem === "internal") expect(answer).toMatch(/^O endereço do bucket deve ser público/);
    else expect(answer).toBe(problem);
  });

  it("lets a server for this machine only use a local store", () => {
    expect(ownBucketEndpointProblem("http://127.0.0.1:9000", true)).toBeUndefined();
    expect(ownBucketEndpointProblem("http://user:pw@127.0.0.1:9000", true)).toBe("O endereço do bucket não pode conter usuário ou senha.");
  });
});
