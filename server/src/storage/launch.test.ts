import { describe, expect, it } from "vitest";
import { objectStoreChoice } from "./launch.ts";

const DEFAULT_FILE = "/home/u/.local/share/talvora-server/server.sqlite";

describe("where the server keeps stored files", () => {
  it.each([
    ["next to the SQLite file", {}, "/srv/data/server.sqlite", "/srv/data/objects"],
    ["in the folder given", { objects: "/mnt/objetos" }, "/srv/data/server.sqlite", "/mnt/objetos"],
    ["in the user's data folder with PostgreSQL", {}, "postgres://u@db/talvora", "/home/u/.local/share/talvora-server/objects"],
    ["in a throw-away folder with a throw-away database", {}, ":memory:", undefined],
  ])("the embedded store keeps them %s", (_name, flags, database, dataDir) => {
    expect(objectStoreChoice(flags, {}, database, DEFAULT_FILE)).toEqual({ kind: "embedded", dataDir });
  });

  it("uses an outside bucket from the settings, keys from the environment only, and refuses incomplete settings", () => {
    const env = { TALVORA_S3_ACCESS_KEY_ID: "AKIA1", TALVORA_S3_SECRET_ACCESS_KEY: "segredo", TALVORA_S3_BUCKET: "talvora-prod" };
    expect(objectStoreChoice({ "s3-endpoint": "https://s3.sa-east-1.amazonaws.com", "s3-region": "sa-east-1" }, env, ":memory:", DEFAULT_FILE)).toEqual({
      kind: "external",
      settings: {
        endpoint: "https://s3.sa-east-1.amazonaws.com",
        region: "sa-east-1",
        bucket: "talvora-prod",
        accessKeyId: "AKIA1",
        secretAccessKey: "segredo",
        publicBaseUrl: "",
        forcePathStyle: true,
      },
    });
    expect(() => objectStoreChoice({ "s3-endpoint": "https://r2.example" }, { TALVORA_S3_BUCKET: "b-1" }, ":memory:", DEFAULT_FILE)).toThrow(/access key is missing/);
    expect(() => objectStoreChoice({}, { ...env, TALVORA_S3_ENDPOINT: "ftp://x" }, ":memory:", DEFAULT_FILE)).toThrow(/http or https/);
  });
});
