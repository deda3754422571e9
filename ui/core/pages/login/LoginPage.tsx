import { useEffect, useRef, useState, type FormEvent } from "react";
import { Link, useNavigate, useSearchParams } from "react-router-dom";
import { useTranslate } from "../../i18n/LocaleProvider";
import { api } from "../../api/core";
import { STORAGE_KEYS } from "../../constants";
import { writeKey } from "../../storage";
import { completeSocialLogin, readOAuthRedirect, startSocialLogin } from "../../session/socialLogin";
import type { Destination } from "../../session/afterSignIn";
import { InviteBanner, type InviteState } from "./InviteBanner";
import { GoogleLogo } from "./GoogleLogo";
import { errorText } from "../../http/errorText";
import { afterSignInHere, isCodeComplete, registerHref, sanitizeCode } from "./loginModel";
import { CodeStep } from "./CodeStep";
import { inputClass, primaryButtonClass } from "../../ui/styles";
import { CenteredPage } from "../../ui/CenteredPage";

type Step = { kind: "password" } | { kind: "code"; challengeId: string; email: string };

export default function LoginPage() {
  const t = useTranslate();
  const navigate = useNavigate();
  const [searchParams] = useSearchParams();
  const inviteToken = searchParams.get("invite") || undefined;

  const [step, setStep] = useState<Step>({ kind: "password" });
  const [email, setEmail] = useState("");
  const [password, setPassword] = useState("");
  const [showPassword, setShowPassword] = useState(false);
  const [code, setCode] = useState("");
  const [rememberDevice, setRememberDevice] = useState(false);
  const [busy, setBusy] = useState(false);
  const [message, setMessage] = useState("");
  const [resent, setResent] = useState(false);
  const [invite, setInvite] = useState<InviteState>({ status: inviteToken ? "loading" : "none" });
  const [gated, setGated] = useState(false);
  const opened = useRef(false);

  function goTo(destination: Destination) {
    if ("load" in destination) window.location.assign(destination.load);
    else navigate(destination.go, { replace: true });
  }

  async function finishSignIn() {
    goTo(await afterSignInHere());
  }

  useEffect(() => {
    // Runs once per page: the social sign-in answer in the fragment can be read only once.
    if (opened.current) return;
    opened.current = true;

    if (inviteToken) {
      writeKey(STORAGE_KEYS.pendingInvite, inviteToken);
      api
        .inviteInfo(inviteToken)
        .then((info) => {
          setInvite({ status: "checked", info });
          if (info.valid && info.email) setEmail(info.email);
        })
        .catch(() => setInvite({ status: "none" }));
    }

    const redirect = readOAuthRedirect();
    if (redirect && "token" in redirect) {
      // The fragment can be read only once, so this effect, not the first render, starts the sign-in.
      // eslint-disable-next-line react-hooks/set-state-in-effect
      setBusy(true);
      completeSocialLogin(redirect.token)
        .then(finishSignIn)
        .catch(() => {
          setMessage(t("Não foi possível concluir o login social. Tente novamente."));
          setBusy(false);
        });
    } else if (redirect) {
      setMessage(t("Falha ao entrar com o provedor. Tente novamente."));
    }

    api
      .signupMode()
      .then(setGated)
      .catch(() => undefined);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- runs once per page, guarded by `opened`
  }, []);

  async function submitPassword(event: FormEvent) {
    event.preventDefault();
    setMessage("");
    const trimmed = email.trim();
    if (trimmed === "" || password === "") {
      setMessage(t("Preencha e-mail e senha."));
      return;
    }
    setBusy(true);
    try {
      const result = await api.login(trimmed, password);
      if (!result.ok) {
        setStep({ kind: "code", challengeId: result.challengeId, email: result.email });
        setCode("");
        setResent(false);
        setBusy(false);
        return;
      }
      await finishSignIn();
    } catch (error) {
      setMessage(errorText(error, t("Falha ao entrar.")));
      setBusy(false);
    }
  }

  async function submitCode(event: FormEvent) {
    event.preventDefault();
    setMessage("");
    const digits = sanitizeCode(code);
    if (step.kind !== "code" || !isCodeComplete(digits)) {
      setMessage(t("Digite o código que enviamos."));
      return;
    }
    setBusy(true);
    try {
      await api.verifyLoginCode(step.challengeId, digits, rememberDevice);
      await finishSignIn();
    } catch (error) {
      setMessage(errorText(error, t("Código inválido.")));
      setBusy(false);
    }
  }

  async function resendCode() {
    if (step.kind !== "code") return;
    setMessage("");
    setResent(false);
    try {
      await api.resendLoginCode(step.challengeId);
      setResent(true);
    } catch {
      setMessage(t("Não consegui reenviar agora. Tente em instantes."));
    }
  }

  function backToPassword() {
    setStep({ kind: "password" });
    setMessage("");
    setResent(false);
  }

  const hasValidInvite = invite.status === "checked" && invite.info.valid;

  return (
    <CenteredPage title={t("Bem-vindo de volta")} lead={t("Entre na sua conta Talvora")} card>

        <InviteBanner invite={invite} />

        {step.kind === "code" ? (
          <CodeStep
            email={step.email}
            code={code}
            onCodeChange={(value) => setCode(sanitizeCode(value))}
            rememberDevice={rememberDevice}
            onRememberChange={setRememberDevice}
            busy={busy}
            message={message}
            resent={resent}
            onSubmit={submitCode}
            onBack={backToPassword}
            onResend={resendCode}
          />
        ) : (
          <form className="space-y-3" onSubmit={submitPassword} noValidate>
            <button
              type="button"
              onClick={() => startSocialLogin("google")}
              className="flex w-full items-center justify-center gap-2 rounded-md border border-neutral-300 px-3 py-2 text-sm font-medium text-neutral-800 hover:bg-neutral-50 dark:border-neutral-700 dark:text-neutral-100 dark:hover:bg-neutral-800"
            >
              <GoogleLogo />
              {t("Google")}
            </button>
            <div className="flex items-center gap-3 text-xs text-neutral-500 dark:text-neutral-400">
              <span className="h-px flex-1 bg-neutral-200 dark:bg-neutral-700" />
              {t("ou")}
              <span className="h-px flex-1 bg-neutral-200 dark:bg-neutral-700" />
            </div>
            <input
              type="email"
              name="email"
              autoComplete="email"
              placeholder={t("Email")}
              aria-label={t("Email")}
              value={email}
              onChange={(e) => setEmail(e.target.value)}
              className={inputClass}
            />
            <div className="relative">
              <input
                type={showPassword ? "text" : "password"}
                name="password"
                autoComplete="current-password"
                placeholder={t("Senha")}
                aria-label={t("Senha")}
                value={password}
                onChange={(e) => setPassword(e.target.value)}
                className={inputClass + " pr-20"}
              />
              <button
                type="button"
                onClick={() => setShowPassword((shown) => !shown)}
                className="absolute inset-y-0 right-2 my-auto h-7 rounded px-2 text-xs text-neutral-500 hover:text-neutral-800 dark:hover:text-neutral-200"
              >
                {showPassword ? t("Ocultar") : t("Mostrar")}
              </button>
            </div>
            {message && (
              <p role="alert" className="text-sm text-red-600 dark:text-red-400">
                {message}
              </p>
            )}
            <button type="submit" disabled={busy} className={`w-full ${primaryButtonClass}`}>
              {busy ? t("Entrando…") : hasValidInvite ? t("Entrar e participar") : t("Entrar")}
            </button>
            <p className="text-center text-xs text-neutral-500">{t("Esqueci a senha")}</p>
            <p className="text-center text-sm text-neutral-600 dark:text-neutral-300">
              {gated && !inviteToken ? (
                <>
                  {t("Quer usar a Talvora?")}{" "}
                  <Link to="/solicitar-acesso" className="font-medium text-violet-600 hover:underline">
                    {t("Solicitar acesso")}
                  </Link>
                </>
              ) : (
                <>
                  {t("Não tem conta?")}{" "}
                  <Link to={registerHref(inviteToken)} className="font-medium text-violet-600 hover:underline">
                    {t("Criar conta")}
                  </Link>
                </>
              )}
            </p>
          </form>
        )}
    </CenteredPage>
  );
}
