import { describe, expect, it, vi } from "vitest";
import type { RequestFn } from "../http/request";
import { presignStorageGetWith, uploadFileWith, type PresignedUpload } from "./upload";

const PRESIGNED: PresignedUpload = {
  uploadUrl: "http://127.0.0.1:9000/talvora/ws/w1/abc/foto.png?X-Amz-Signature=00",
  method: "PUT",
  headers: {},
  publicUrl: "",
  key: "ws/w1/abc/foto.png",
};

function setup(bucket: () => Promise<Response>, presigned: PresignedUpload = PRESIGNED) {
  const request = vi.fn(async () => presigned) as unknown as RequestFn & ReturnType<typeof vi.fn>;
  const fetch = vi.fn(bucket);
  return { deps: { request, fetch: fetch as unknown as typeof globalThis.fetch }, request, fetch };
}

const file = (type: string) => new File([new Uint8Array(5)], "foto.png", { type });

describe("uploadFile", () => {
  it("asks the server for an address, sends the file straight to the bucket without the session, and answers key and public address", async () => {
    const { deps, request, fetch } = setup(async () => new Response(null, { status: 200 }));
    const result = await uploadFileWith(deps, "w1", file("image/png"));
    expect(result).toEqual({ publicUrl: "", key: "ws/w1/abc/foto.png" });
    expect(request).toHaveBeenCalledWith("/workspaces/w1/storage/presign", {
      method: "POST",
      body: JSON.stringify({ filename: "foto.png", contentType: "image/png", sizeBytes: 5 }),
    });
    const [url, init] = fetch.mock.calls[0] as unknown as [string, RequestInit];
    expect(url).toBe(PRESIGNED.uploadUrl);
    expect(init).toMatchObject({ method: "PUT", headers: { "Content-Type": "image/png" }, credentials: "omit" });
    expect(init.body).toBeInstanceOf(File);
  });

  it.each([
    ["a typeless file and no header from the server", "", {}, "application/octet-stream", {}],
    ["a typeless file with the server's header", "", { "content-type": "application/octet-stream" }, "application/octet-stream", { "content-type": "application/octet-stream" }],
    ["a typed file whose server header wins", "image/png", { "Content-Type": "image/webp" }, "image/png", { "Content-Type": "image/webp" }],
  ])("with %s, presigns as the right type and sends only the right Content-Type", async (_name, type, serverHeaders, presignedType, sentHeaders) => {
    const { deps, request, fetch } = setup(async () => new Response(null, { status: 200 }), { ...PRESIGNED, headers: serverHeaders });
    await uploadFileWith(deps, "w1", file(type));
    expect(JSON.parse((request.mock.calls[0] as unknown as [string, RequestInit])[1].body as string).contentType).toBe(presignedType);
    expect((fetch.mock.calls[0] as unknown as [string, RequestInit])[1].headers).toEqual(sentHeaders);
  });

  it.each([
    ["the network fails", async () => Promise.reject(new TypeError("Failed to fetch")), "Falha de rede ao enviar o arquivo para o bucket."],
    [
      "the bucket refuses with a long body",
      async () => new Response("<Error>" + "x".repeat(500), { status: 403 }),
      "Upload rejeitado pelo bucket (HTTP 403). Verifique credenciais/CORS do R2. <Error>" + "x".repeat(193),
    ],
    ["the bucket refuses without a body", async () => new Response("", { status: 500 }), "Upload rejeitado pelo bucket (HTTP 500). Verifique credenciais/CORS do R2."],
  ])("fails with the right text when %s", async (_name, bucket, message) => {
    const { deps } = setup(bucket);
    await expect(uploadFileWith(deps, "w1", file("image/png"))).rejects.toThrow(new Error(message));
  });

  it("passes the server's refusal of the presign on unchanged and never touches the bucket", async () => {
    const request = vi.fn(async () => Promise.reject(new Error("Arquivo acima do limite de 10 MB."))) as unknown as RequestFn;
    const fetch = vi.fn();
    await expect(uploadFileWith({ request, fetch }, "w1", file("image/png"))).rejects.toThrow("Arquivo acima do limite de 10 MB.");
    expect(fetch).not.toHaveBeenCalled();
  });
});

describe("presignStorageGet", () => {
  it("posts the key and answers the temporary address", async () => {
    const request = vi.fn(async () => ({ url: "http://127.0.0.1:9000/x?sig" })) as unknown as RequestFn;
    await expect(presignStorageGetWith(request, "w1", "ws/w1/abc/a.png")).resolves.toBe("http://127.0.0.1:9000/x?sig");
    expect(request).toHaveBeenCalledWith("/workspaces/w1/storage/presign-get", { method: "POST", body: JSON.stringify({ key: "ws/w1/abc/a.png" }) });
  });
});
